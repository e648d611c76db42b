#!/usr/bin/env bash
# Sets up, builds and starts the game in its 600 x 800 window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --build build -j"$(nproc)" --target vorlin
exec build/vorlin "$@"
