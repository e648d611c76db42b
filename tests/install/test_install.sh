#!/usr/bin/env bash
# test_install.sh BUILD_DIR APP_ID
# Installs the build into a temporary prefix and checks it as a desktop would: the program runs
# from there and finds its assets with no --assets, the menu entry and the AppStream
# description pass their validators, and every icon size is where the icon theme looks.
set -euo pipefail
build=$1 app_id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml"

for size in 16 22 24 32 48 64 128 192 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -s "$icon" ] || { echo "missing icon $icon"; exit 1; }
done
[ ! -e "$prefix/share/vorlin/assets/icons" ] || { echo "icons installed among the assets"; exit 1; }

# Run from elsewhere, so that nothing is found by accident in the current folder.
cd "$prefix"
SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$prefix/bin/vorlin" --headless --frames 40 \
  --save-dir "$prefix/save" --seed 3 --screenshot "39:$prefix/menu.png" --dump-state "$prefix/state.json"
[ -s "$prefix/menu.png" ] || { echo "no screenshot from the installed game"; exit 1; }
grep -q '"room": *"r_menu_just"' "$prefix/state.json" || { echo "the installed game did not reach the menu"; exit 1; }
echo "installed game ran from $prefix"
