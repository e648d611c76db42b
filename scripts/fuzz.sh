#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (tests/fuzz, into build-fuzz) and runs them
# side by side for a bounded time: SECONDS each, 30 by default. New inputs go to
# build-fuzz/corpus; an input that crashes a target or breaks its promise is kept in
# build-fuzz/crashes, and the run fails. Copy such a file into tests/fuzz/corpus/TARGET/ so
# that the test command replays it from then on, and fix what it found.
#
#   scripts/fuzz.sh          # the bounded run of the test command
#   scripts/fuzz.sh 3600     # an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
targets=(save_text skins_grid rope_text input_script sound_file replay_file board_request)

cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz -j"${JOBS:-$(nproc)}" >/dev/null

mkdir -p build-fuzz/crashes
declare -A runs=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  "build-fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="build-fuzz/crashes/$t-" "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" \
    >"build-fuzz/$t.log" 2>&1 &
  runs[$t]=$!
done

status=0
for t in "${targets[@]}"; do
  if wait "${runs[$t]}"; then
    echo "fuzz $t: $(grep -o 'Done [0-9]* runs' "build-fuzz/$t.log" || echo 'no count of'), no fault"
  else
    status=1
    echo "fuzz $t: FAULT FOUND (build-fuzz/$t.log):"
    tail -n 40 "build-fuzz/$t.log"
    ls build-fuzz/crashes/"$t"-* 2>/dev/null | sed 's/^/  keep as a test: cp /; s/$/ tests\/fuzz\/corpus\/'"$t"'\//'
  fi
done
exit "$status"
