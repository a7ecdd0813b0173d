#!/usr/bin/env bash
# bench_window_test.sh BENCH PANEL STATE_NAME WORK_DIR - panelbench's window used as a person uses
# it: under a virtual X display, start the bench on the paired panel, click the switch with a real
# X pointer event, see on the screen that the lever is up and the lamp lit, close the window with
# Alt+F4, and find the new position in the registry. Runs through `wine-test --display`: in a Wine
# prefix of its own that started inside a virtual X display of its own, so that Wine's desktop
# process has that display. Every wait is bounded, so it cannot hang.
set -euo pipefail
bench=$1 panel=$2 state=$3 work=$4
BENCH=$bench
# The shipped panel names the modules of the distribution folder, the bench's own.
gauges=(--gauges "Z:$(dirname "$bench")")
source "$(dirname "$0")/../../scripts/wine/bench-window.sh"
bench_window_test bench_window_test "$work"

# What the panel must look like, from the bench's own --render (tested against the modules'
# bitmaps elsewhere): as loaded, and after one click on the switch. --render runs on a registry of
# its own that starts empty and stores nothing; the window acts on the real one, so the stored
# position is removed before it: it starts with the lever down, as the pictures do.
"$BENCH_WINE_RUN" "$bench" "$panel" "${gauges[@]}" --render "$work/expected-down.png" >/dev/null
"$BENCH_WINE_RUN" "$bench" "$panel" "${gauges[@]}" --render "$work/expected-up.png" --click TAVR_TOGGLE >/dev/null
forget_stored "$state"
compare -metric AE "$work/expected-down.png" "$work/expected-up.png" null: 2>/dev/null &&
    fail "a click on the switch changes nothing in what --render draws"

open_bench_window "$panel" "$work/expected-down.png" "${gauges[@]}"
shows "$work/expected-down.png" "$work/screen-down.png"

# The switch stands at 16,16; its click area covers 1,1 to 50,90 of it: click the middle.
xdotool mousemove --sync $((X + 16 + 25)) $((Y + 16 + 45)) click 1
shows "$work/expected-up.png" "$work/screen-up.png"

close_bench_window

# Closing the window killed the switch, which stored its new position: lever up, 1.
expect_stored "$state" 01000000
echo "bench_window_test: lever up and lamp lit on the screen after the click; $state stored as 01000000"
