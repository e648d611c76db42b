#!/bin/sh
# Plays the real game in a 600 x 800 window on a virtual X display and clicks the middle of
# the menu screen's mode switch, as a player would with a mouse: the mode must turn from
# Classic to Time. Leaves the window's pictures before and after the click in OUT.
#
#   scripts/window_mode_switch.sh [BUILD_DIR] [OUT]      (defaults: build, a fresh temp folder)
#
# Needs xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick).
set -eu

build=${1:-build}
out=${2:-$(mktemp -d /tmp/vorlin-window-XXXXXX)}
game=$(realpath "$build/vorlin")
mkdir -p "$out"
save="$out/save"
rm -rf "$save"
mkdir -p "$save"
# A player past the tutorial, so the menu screen has its mode switch; the game fills in the
# other keys of its save itself.
printf '[MAIN]\nSAV={"TUTORIAL":-1}\n' >"$save/SAV.sav"
# The window as the click below measures it: the whole 600 x 800 screen.
printf '[window]\nx = 0\ny = 0\nwidth = 600\nheight = 800\nfull_screen = 0\n' >"$save/window.ini"

# The switch stands 160 view pixels below the menu's centre, in the middle of the view
# (384 x 512 shown in 600 x 800): view (192, 416) is window (300, 650).
click_x=300
click_y=650

GAME=$game SAVE=$save OUT=$out CLICK_X=$click_x CLICK_Y=$click_y \
xvfb-run -a -s "-screen 0 600x800x24" sh -eu -c '
    SDL_VIDEODRIVER=x11 "$GAME" --save-dir "$SAVE" --frames 420 --dump-state "$OUT/state.json" &
    pid=$!
    window=$(timeout 20 xdotool search --sync --name "^Vorlin$" | head -n 1)
    sleep 3  # past the first-time cover and the menu popping in
    import -window root "$OUT/before.png"
    xdotool mousemove --window "$window" "$CLICK_X" "$CLICK_Y" click 1
    sleep 0.5
    import -window root "$OUT/after.png"
    wait "$pid"
'

mode=$(sed -n 's/^ *"MODE_TYPE": *\(-\{0,1\}[0-9]*\).*/\1/p' "$out/state.json")
echo "pictures: $out/before.png $out/after.png"
if [ "$mode" = "1" ]; then
    echo "the click turned the mode switch to Time"
else
    echo "the mode switch did not turn (MODE_TYPE $mode)" >&2
    exit 1
fi
