#!/usr/bin/env bash
# Builds the web game (scripts/web.sh) and plays it in headless Chromium served from
# 127.0.0.1 (tests/web/browser_test.mjs): the menu is drawn, a tap on the hero starts a run,
# a reload keeps the save. Installs Chromium and Node.js when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for p in chromium nodejs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

scripts/web.sh
node tests/web/browser_test.mjs build-web
