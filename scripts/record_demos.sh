#!/usr/bin/env bash
# Records again the end state that each demo under tests/demos reaches, into its demo.txt.
# Run it only for a change that is meant to alter what the demos end in, and say in the
# commit why they changed.
#
#   scripts/record_demos.sh            # the end states of the inputs as they are
#   scripts/record_demos.sh --inputs   # first plays the bot-made demos anew for their inputs
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

cmake -S . -B build >/dev/null
cmake --build build -j4 --target vorlin vorlin_tests
if [ "${1:-}" = "--inputs" ]; then
  build/vorlin_tests --gtest_also_run_disabled_tests --gtest_filter='DemoInputs.*'
fi
VORLIN_RECORD_DEMOS=1 build/vorlin_tests --gtest_filter='Recorded/Demos.*'
git --no-pager diff --stat -- tests/demos
