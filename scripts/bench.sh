#!/bin/sh
# Builds and runs every benchmark of vorlin-bench, headless, five times each in shuffled order,
# and prints the medians. Extra arguments go to the benchmark program
# (--benchmark_filter=BM_ClassicFrame, for one).
#
#   scripts/bench.sh [BENCHMARK_ARGS...]
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j5 --target vorlin-bench >/dev/null
cd build
SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null ./vorlin-bench --benchmark_repetitions=5 --benchmark_min_time=1 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only "$@"
