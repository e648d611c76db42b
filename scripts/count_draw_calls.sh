#!/bin/sh
# Counts the OpenGL draw calls and texture binds of each frame the real game draws in a
# 600 x 800 window on a virtual X display, for the menu, a Classic run and the skins shop, and
# prints the fewest, the median and the most over a stretch of frames of each.
#
#   scripts/count_draw_calls.sh [BUILD_DIR]      (default: build)
#
# Needs apitrace and xvfb (apt-get install apitrace xvfb). A frame is what lies between two
# glXSwapBuffers; draw calls are glDrawArrays and glDrawElements.
set -eu

build=${1:-build}
game=$(realpath "$build/vorlin")
work=$(mktemp -d /tmp/vorlin-draw-calls-XXXXXX)
trap 'rm -rf "$work"' EXIT

# A player past the tutorial. The menu opens under its cover and pops its buttons in; by
# frame 120 it rests. A tap on the hero (at view (192, 275) in the menu) starts the run in
# place; the development flight then carries the hero up the shaft for 270 frames, so that
# the generator fills the view with blocks and pickups, and leaves it hovering among them.
printf '120 press 192 275\n122 release 192 275\n130 key SPACE\n131 hold UP\n400 unhold UP\n' \
    >"$work/run.txt"
# The cart button of the menu (view (224, 352)) leads to the skins shop.
printf '120 press 224 352\n122 release 224 352\n' >"$work/shop.txt"

# count NAME INPUT FIRST LAST: frames FIRST to LAST of a run with that input script.
count() {
    name=$1 input=$2 first=$3 last=$4
    save="$work/save-$name"
    mkdir -p "$save"
    printf '[MAIN]\nSAV={"TUTORIAL":-1}\n' >"$save/SAV.sav"
    printf '[window]\nx = 0\ny = 0\nwidth = 600\nheight = 800\nfull_screen = 0\n' >"$save/window.ini"  # the whole screen
    set -- --frames $((last + 1)) --seed 1 --save-dir "$save" --dev  # the run flies with Space
    [ -n "$input" ] && set -- "$@" --input "$input"
    xvfb-run -a -s "-screen 0 600x800x24" \
        apitrace trace -o "$work/$name.trace" "$game" "$@" >"$work/$name.log" 2>&1
    apitrace dump "$work/$name.trace" | awk -v name="$name" -v first="$first" -v last="$last" '
        /glDrawArrays|glDrawElements/ { draws++ }
        /glBindTexture\(/ { binds++ }
        /glXSwapBuffers\(/ {
            if (frame >= first && frame <= last) { d[++n] = draws; b[n] = binds }
            frame++; draws = 0; binds = 0
        }
        function sort(a, k,   i, j, t) {
            for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        }
        END {
            if (n == 0) { print name ": no frames traced" > "/dev/stderr"; exit 1 }
            sort(d, n); sort(b, n)
            printf "%-5s frames %d-%d: draw calls %d / %d / %d, texture binds %d / %d / %d (fewest / median / most)\n",
                name, first, last, d[1], d[int((n + 1) / 2)], d[n], b[1], b[int((n + 1) / 2)], b[n]
        }'
}

count menu "" 120 240
count run "$work/run.txt" 420 600
count shop "$work/shop.txt" 240 360
