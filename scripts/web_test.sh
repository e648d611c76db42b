#!/usr/bin/env bash
# Builds the web game (scripts/web.sh) and plays it in headless Chromium served from
# 127.0.0.1 (tests/web/browser_test.mjs): the menu is drawn, a tap on the hero starts a run,
# a reload or a tab in the background keeps the run's coins, a second tab waits or takes
# over, and the game plays on without storage; on a phone (tests/web/phone_test.mjs) the view
# fills the page and a run survives turning it; and the page around it
# (tests/web/page_test.mjs) installs, starts offline, names a failed download and starts sound
# on the first tap; and 50 runs that a bot climbs in the browser, with the game's simulation
# built for WebAssembly as the web game is, verify in the native game
# (tests/web/replay_test.mjs); and on a phone (tests/web/watch_test.mjs) a kept best run is
# downloaded and watched from the game-over screen, and a run shared in the page's address plays.
# Installs Chromium and Node.js when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/apt_install.sh chromium nodejs

scripts/web.sh
node tests/web/browser_test.mjs build-web/site
node tests/web/phone_test.mjs build-web/site
node tests/web/page_test.mjs build-web/site
# The native game that verifies the browser's replays (web.sh configured its build folder).
cmake --build build --target vorlin vorlin_native_replay -j"${JOBS:-$(nproc)}"
node tests/web/replay_test.mjs build-web/replay_bot build/vorlin
node tests/web/watch_test.mjs build-web/site build/vorlin build/vorlin_native_replay
