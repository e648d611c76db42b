#!/bin/sh
# Plays the real game on a virtual laptop screen of 1366 x 768, as a new player would: the
# window and its frame must fit the screen at 3:4; F11 goes full screen and back; a window
# resized to 450 x 600 is kept in window.ini and opens so at the next start, where it was left.
# Leaves the game's own pictures of the full screen and of the small window in OUT.
#
#   scripts/window_fits_screen.sh [BUILD_DIR] [OUT]     (defaults: build, a fresh temp folder)
#
# Needs xvfb and xdotool (apt-get install xvfb xdotool); with openbox installed it runs under a
# window manager, so the frame and full screen are real ones.
set -eu

if [ -z "${VORLIN_IN_XVFB:-}" ]; then
    for tool in xvfb-run xdotool xwininfo; do
        command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install xvfb xdotool x11-utils)"; exit 1; }
    done
    build=$(realpath "${1:-build}")
    out=${2:-$(mktemp -d /tmp/vorlin-window-fit-XXXXXX)}
    exec xvfb-run -a -s "-screen 0 1366x768x24" env VORLIN_IN_XVFB=1 "$0" "$build" "$out"
fi

build=$1
out=$2
screen_h=768
save="$out/save"
rm -rf "$save"
mkdir -p "$save"
unset SDL_VIDEODRIVER  # the virtual display, whatever the caller's tests use

manager=
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    manager=$!
    sleep 1
fi
game=
trap 'kill $game $manager 2>/dev/null || true' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# geometry WINDOW: sets x, y, w, h of the window's inside and top, bottom of its frame.
geometry() {
    info=$(xwininfo -id "$1")
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p')
    w=$(echo "$info" | sed -n 's/.*Width: *\([0-9]*\).*/\1/p')
    h=$(echo "$info" | sed -n 's/.*Height: *\([0-9]*\).*/\1/p')
    # left, right, top, bottom, as the window manager gives them
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *\(.*\)/\1/p' | tr -d ' ')
    top=$(echo "${extents:-0,0,0,0}" | cut -d, -f3)
    bottom=$(echo "${extents:-0,0,0,0}" | cut -d, -f4)
}

start_game() {
    "$build/vorlin" --save-dir "$save" "$@" >>"$out/game.log" 2>&1 &
    game=$!
    window=$(timeout 20 xdotool search --sync --name '^Vorlin$' | head -n 1)
}

# The first start: fitted to the screen. Frames run at 60 a second.
start_game --frames 600 --screenshot "300:$out/full_screen.png" --screenshot "540:$out/small_window.png"
sleep 2.5
geometry "$window"
echo "first start: $w x $h at ($x, $y), frame $top above and $bottom below"
[ $((w * 4)) -eq $((h * 3)) ] || fail "the window is $w x $h, not 3:4"
[ "$h" -le 800 ] || fail "the window is taller than 800"
[ $((y - top)) -ge 0 ] && [ $((y + h + bottom)) -le $screen_h ] ||
    fail "the window and its frame ($((y - top)) to $((y + h + bottom))) leave the $screen_h-high screen"

xdotool windowfocus --sync "$window"
xdotool key F11
sleep 1.5
geometry "$window"
echo "after F11: $w x $h at ($x, $y)"
if [ -n "$manager" ]; then
    [ "$w" -eq 1366 ] && [ "$h" -eq 768 ] || fail "full screen is $w x $h"
else
    echo "no window manager: full screen is not checked"
fi
sleep 2  # the picture of frame 300
xdotool key F11
sleep 1
xdotool windowsize "$window" 450 600
sleep 1
geometry "$window"
echo "resized: $w x $h at ($x, $y)"
[ "$w" -eq 450 ] && [ "$h" -eq 600 ] || fail "the window did not take 450 x 600"
left_x=$x left_y=$y
wait "$game" || fail "the game ended with $?"
game=

echo "window.ini: $(tr '\n' ' ' <"$save/window.ini")"
grep -q '^width = 450$' "$save/window.ini" && grep -q '^height = 600$' "$save/window.ini" &&
    grep -q '^full_screen = 0$' "$save/window.ini" || fail "window.ini does not keep the 450 x 600 window"

# The second start: as it was left.
start_game --frames 240
sleep 2.5
geometry "$window"
echo "second start: $w x $h at ($x, $y)"
[ "$w" -eq 450 ] && [ "$h" -eq 600 ] && [ "$x" -eq "$left_x" ] && [ "$y" -eq "$left_y" ] ||
    fail "the window did not open as it was left ($left_x, $left_y)"
wait "$game" || fail "the game ended with $?"
game=

for picture in full_screen small_window; do
    [ -s "$out/$picture.png" ] || fail "no picture $picture.png"
done
echo "pictures: $out/full_screen.png $out/small_window.png"
[ "$failed" -eq 0 ] && echo "the window fits the screen, goes full screen and is kept"
exit "$failed"
