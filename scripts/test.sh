#!/usr/bin/env bash
# Sets up, builds and runs every test (headless: no display or sound card needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_layers.sh
cmake --build build -j"$(nproc)"
cd build
SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null ctest --output-on-failure -j"$(nproc)"
