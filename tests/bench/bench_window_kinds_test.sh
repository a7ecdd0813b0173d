#!/usr/bin/env bash
# bench_window_kinds_test.sh BENCH KINDS_DIR WORK_DIR - panelbench's window on a three-position
# switch and a selector, clicked with real X pointer events on each part of their areas: the upper
# and the lower half of the lever, the right of the knob. After each click the panel on the screen
# must be what `--render --click GAUGE@X,Y` draws for the same clicks; closing the window stores
# each control's position. KINDS_DIR holds the modules (tests/host/CMakeLists.txt), as Wine names
# the folder. Runs through `wine-test --display`, as bench_window_test.sh does; every wait is bounded.
set -euo pipefail
bench=$1 kinds=$2 work=$3
BENCH=$bench
source "$(dirname "$0")/../../scripts/wine/bench-window.sh"
bench_window_test bench_window_kinds_test "$work"

# The lever at 16,16 (its upper half 1,1 to 50,45 of it, the lower 1,46 to 50,90), the knob of
# four positions at 80,16 (right of its centre from 48 on), starting at position 1.
panel=$work/kinds.panel
printf 'gauge00=%s\\HOST_SWITCH3!HOST_SWITCH3, 16, 16\ngauge01=%s\\HOST_SELECTOR4!HOST_SELECTOR4, 80, 16\n' \
    "$kinds" "$kinds" >"$panel"
clicks=("HOST_SWITCH3@25,20" "HOST_SELECTOR4@70,48" "HOST_SWITCH3@25,70" "HOST_SWITCH3@30,80")
# Where each lands on the panel; no two alike, as `mousemove --sync` waits for the pointer to move.
screen=("16 + 25 16 + 20" "80 + 70 16 + 48" "16 + 25 16 + 70" "16 + 30 16 + 80")

# What the panel must look like after each click, from the bench's own --render (tested against the
# modules' bitmaps elsewhere), which starts from nothing stored and stores nothing; the window acts
# on the real registry, so the stored positions are removed before it.
"$BENCH_WINE_RUN" "$bench" "$panel" --render "$work/expected-0.png" >/dev/null
for i in "${!clicks[@]}"; do
    "$BENCH_WINE_RUN" "$bench" "$panel" --render "$work/expected-$((i + 1)).png" --click "${clicks[@]:0:i+1}" >/dev/null
done
compare -metric AE "$work/expected-0.png" "$work/expected-1.png" null: 2>/dev/null &&
    fail "a click on the lever's upper half changes nothing in what --render draws"
forget_stored SWT71001 SWT71002

open_bench_window "$panel" "$work/expected-0.png"
shows "$work/expected-0.png"
for i in "${!clicks[@]}"; do
    read -r x y <<<"$(awk '{print $1 + $3, $4 + $6}' <<<"${screen[i]}")"
    xdotool mousemove --sync $((X + x)) $((Y + y)) click 1
    shows "$work/expected-$((i + 1)).png"
done

close_bench_window

# Up, then down twice past the centre: the lever stores 0; the knob, turned on once from 1, stores 2.
expect_stored SWT71001 00000000
expect_stored SWT71002 02000000
echo "bench_window_kinds_test: each click showed what --render draws for it; SWT71001 and SWT71002 stored"
