#!/usr/bin/env bash
# Builds the web game (scripts/web.sh) and plays it in headless Chromium served from
# 127.0.0.1 (tests/web/browser_test.mjs): the menu is drawn, a tap on the hero starts a run,
# a reload or a tab in the background keeps the run's coins, a second tab waits or takes
# over, and the game plays on without storage; on a phone (tests/web/phone_test.mjs) the view
# fills the page and a run survives turning it; and the page around it
# (tests/web/page_test.mjs) installs, starts offline, names a failed download and starts sound
# on the first tap. Installs Chromium and Node.js when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/apt_install.sh chromium nodejs

scripts/web.sh
node tests/web/browser_test.mjs build-web/site
node tests/web/phone_test.mjs build-web/site
node tests/web/page_test.mjs build-web/site
