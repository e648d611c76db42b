#!/usr/bin/env bash
# Keeps CONTRIBUTING.md true: every file path it names in backticks must exist, and the
# commands of its ```sh blocks are run from the root, one line at a time, as a newcomer would
# paste them. A test filter in them must pick at least one test: GoogleTest passes a filter
# that matches nothing. Run by the test command after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
doc=CONTRIBUTING.md
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
status=0

while IFS= read -r path; do
  [ -e "$path" ] || { echo "$doc names $path, which does not exist"; status=1; }
done < <(grep -o '`\(src\|scripts\|tests\|docs\|tools\|bench\|cmake\|data\)/[^` ]*`' "$doc" | tr -d '`' | sort -u)

commands=()
while IFS= read -r line; do commands+=("$line"); done < <(awk '
  /^[[:space:]]*```sh[[:space:]]*$/ { inside = 1; next }
  /^[[:space:]]*```/ { inside = 0; next }
  inside && NF && $1 !~ /^#/ { sub(/^[[:space:]]+/, ""); print }' "$doc")
((${#commands[@]})) || { echo "$doc has no \`\`\`sh block of commands"; exit 1; }

for command in "${commands[@]}"; do
  echo "+ $command"
  bash -euo pipefail -c "$command" || { echo "$doc: this command failed: $command"; status=1; }
  # Each program given a filter lists what the filter picks, now that the command built it.
  while IFS= read -r use; do
    program=${use%% *}
    filter=$(sed "s/.*--gtest_filter='\\([^']*\\)'.*/\\1/" <<<"$use")
    picked=$("$program" --gtest_list_tests --gtest_filter="$filter" | grep -c '^  ' || true)
    if [ "$picked" -eq 0 ]; then echo "$doc: the filter '$filter' of $program picks no test"; status=1; fi
  done < <(grep -o "[^ ]*vorlin_tests[^ ]* --gtest_filter='[^']*'" <<<"$command" || true)
done

if [ "$status" -eq 0 ]; then echo "$doc: every path it names exists and every command runs"; fi
exit "$status"
