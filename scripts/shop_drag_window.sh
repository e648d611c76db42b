#!/usr/bin/env bash
# Plays the skins shop in a real 600 x 800 window under Xvfb, as a player's mouse would: from
# the menu screen it clicks the shop button, drags the grid to the left across the cells and
# checks that the page indicator's thumb moved on. It keeps its screenshots (before and after
# the drag) in the folder it names at the end.
#
#   scripts/shop_drag_window.sh            # needs: build/vorlin, xvfb, xdotool, imagemagick
#
# It runs in real time (about 10 seconds), so the test command runs it after ctest rather than in it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${VORLIN_IN_XVFB:-}" ]; then
  for tool in xvfb-run xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install xvfb xdotool imagemagick)"; exit 1; }
  done
  [ -x build/vorlin ] || { echo "build/vorlin is missing: build the game first"; exit 1; }
  exec xvfb-run -a -s "-screen 0 600x800x24" env VORLIN_IN_XVFB=1 SDL_VIDEODRIVER=x11 "$0" "$@"
fi

out=$(mktemp -d /tmp/vorlin-shop-window-XXXXXX)
# The window as the clicks below measure it: the whole 600 x 800 screen.
mkdir -p "$out/save"
printf '[window]\nx = 0\ny = 0\nwidth = 600\nheight = 800\nfull_screen = 0\n' >"$out/save/window.ini"
# The window shows the 384 x 512 view at 600 x 800: view pixels times this are window pixels.
scale=1.5625
win() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

build/vorlin --save-dir "$out/save" --frames 1800 >"$out/game.log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --name '^Vorlin$' | head -n 1)
sleep 2  # the first-time cover fades and the menu springs open

# The shop button stands 32 right of and 96 below the menu anchor, the middle of the view.
xdotool mousemove --window "$window" "$(win 224)" "$(win 352)" click 1
sleep 2.5  # the transition and the shop's own spring
import -window root "$out/before.png"

# Across the middle row of cells, from the right edge of the grid to its left.
row=$(win 288)
xdotool mousemove --window "$window" "$(win 330)" "$row" mousedown 1
for x in $(seq 330 -8 90); do
  xdotool mousemove --window "$window" "$(win "$x")" "$row"
  sleep 0.02
done
sleep 0.6  # held still: no momentum
xdotool mouseup 1
sleep 2  # the grid settles on its page
import -window root "$out/after.png"

# The thumb of the page indicator is the yellow bar 172 below the anchor: its left edge tells
# the page (38 for the first, 342 for the last, in view pixels at its centre).
thumb_left() {
  convert "$1" -crop "600x24+0+$(( $(win 428) - 12 ))" +repage -fuzz 12% -fill black \
    +opaque "rgb(249,236,49)" -format '%@' info: | sed 's/.*+\([0-9]*\)+.*/\1/'
}
before=$(thumb_left "$out/before.png")
after=$(thumb_left "$out/after.png")
echo "page indicator thumb at x $before before the drag, $after after it (window pixels)"
echo "screenshots: $out/before.png $out/after.png"
if [ "$after" -gt "$before" ]; then
  echo "ok: the drag paged the grid"
else
  echo "FAILED: the grid did not page"
  exit 1
fi
