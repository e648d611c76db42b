#!/usr/bin/env bash
# Sets up, checks that includes run the documented way between folders and that every source
# is laid out by .clang-format, builds and runs every test (headless: no display or sound card
# needed) and the board's tests on a throwaway PostgreSQL, then builds and runs them all again
# under AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize, fuzzes the text and sound readers for a short while, and
# last builds the web game and plays it in headless Chromium (scripts/web_test.sh), then puts
# it and the desktop game on one world board (scripts/board_clients_test.sh). Between
# the two builds it runs the commands CONTRIBUTING.md gives, and, where Xvfb is installed (the
# setup installs it), plays the game in a real window with a mouse. On CI (CI set, as CI
# services do) a compiler warning fails the build. JOBS caps the parallel build jobs (default:
# every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
scripts/setup.sh
scripts/check_layers.sh
JOBS=$jobs scripts/check_format.sh

werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null

cmake -S . -B build -DVORLIN_WERROR="$werror" >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
# The board's tests on PostgreSQL: a throwaway database of its own, or a note that it is skipped.
scripts/board_postgres.sh build
scripts/check_contributing.sh
# The only tests of the windowed path: a virtual display, a real window and the mouse.
if command -v Xvfb >/dev/null; then
  scripts/window_mode_switch.sh build
  scripts/shop_drag_window.sh
fi

# A Debug build: assertions stay on, and under the sanitizers it compiles in about half the
# time an optimised one takes. Leak checks hold because the tests run headless: a display
# server's client libraries would leave a little behind. The asset generator and the test
# listing, which run during the build, are checked too; the benchmarks are left to the plain
# build.
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/leak_suppressions.txt
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVORLIN_SANITIZE=ON -DVORLIN_BENCH=OFF -DVORLIN_WERROR="$werror" >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure -j"$jobs")

# The fuzz targets under libFuzzer for a bounded time (their corpora were replayed above).
JOBS=$jobs scripts/fuzz.sh 30

JOBS=$jobs scripts/web_test.sh
# The desktop and web games posting to and reading from one board that scripts/board.sh starts.
JOBS=$jobs scripts/board_clients_test.sh
