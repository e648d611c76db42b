#!/usr/bin/env bash
# The desktop game and the web game on one world board that scripts/board.sh starts
# (tests/web/board_test.mjs): each posts its run, the board ranks both, and the web game's
# World page reads them back. Builds the web game first (scripts/web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/apt_install.sh chromium nodejs
scripts/web.sh
cmake --build build --target vorlin vorlin-board vorlin-scoring-climb -j"${JOBS:-$(nproc)}"
node tests/web/board_test.mjs build-web/site
