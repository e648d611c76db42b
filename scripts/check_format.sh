#!/usr/bin/env bash
# Checks, without changing anything, that every tracked C++ source under src, tests, tools and
# bench is laid out as .clang-format says. Lists the files that are not and fails if there are
# any; `clang-format -i FILE` lays a file out.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed: scripts/setup.sh installs it" >&2
  exit 2
fi
# A broken .clang-format would otherwise read as every file being out of shape.
clang-format --style=file --dump-config >/dev/null

# JOBS files at a time (default: every core).
differ=()
while IFS= read -r file; do differ+=("$file"); done < <(
  git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                     'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' |
    xargs -0 -n 16 -P "${JOBS:-$(nproc)}" sh -c \
      'for f; do clang-format --style=file --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh |
    sort)

if ((${#differ[@]})); then
  echo "${#differ[@]} files are not laid out as .clang-format says:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  exit 1
fi
echo "Every source is laid out as .clang-format says."
