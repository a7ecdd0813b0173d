#!/usr/bin/env bash
# bench_window_kinds_test.sh BENCH KINDS_DIR WORK_DIR - panelbench's window on a three-position
# switch and a selector, clicked with real X pointer events on each part of their areas: the upper
# and the lower half of the lever, the right of the knob. After each click the panel on the screen
# must be what `--render --click GAUGE@X,Y` draws for the same clicks; closing the window stores
# each control's position. KINDS_DIR holds the modules (tests/host/CMakeLists.txt), as Wine names
# the folder. Runs through `wine-test --display`, as bench_window_test.sh does; every wait is bounded.
set -euo pipefail
bench=$1 kinds=$2 work=$3
: "${WINEPREFIX:?needs the WINEPREFIX of the test}"
: "${DISPLAY:?needs the virtual display of the test (wine-test --display)}"
for tool in xdotool import compare; do
    command -v "$tool" >/dev/null || { echo "bench_window_kinds_test: needs $tool (scripts/bootstrap installs it)"; exit 1; }
done
scripts=$(cd "$(dirname "$0")/../../scripts/wine" && pwd)
BENCH_WINE_RUN=$scripts/wine-run BENCH=$bench
source "$scripts/bench-window.sh"
rm -rf "$work"
mkdir -p "$work"

fail() { echo "bench_window_kinds_test: $*" >&2; import -window root "$work/screen-last.png" || true; exit 1; }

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
for state in SWT71001 SWT71002; do
    "$BENCH_WINE_RUN" reg delete 'HKCU\Software\TAVR' /v "$state" /f >/dev/null 2>&1 || true
done

start_bench_window "$work/bench" "$panel" || fail "no window after six starts"
window=$bench_window pid=$bench_pid
eval "$(xdotool getwindowgeometry --shell "$window")"
size=$(identify -format "%wx%h" "$work/expected-0.png")

# Waits until the panel on the screen is exactly the expected picture.
shows() {
    for _ in $(seq 100); do
        import -window root "$work/screen.png"
        convert "$work/screen.png" -crop "${size}+${X}+${Y}" +repage -alpha off "$work/panel-on-screen.png"
        compare -metric AE -alpha off "$work/panel-on-screen.png" "$1" null: 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the panel on the screen never matched $1 (last: $work/panel-on-screen.png)"
}
shows "$work/expected-0.png"
for i in "${!clicks[@]}"; do
    read -r x y <<<"$(awk '{print $1 + $3, $4 + $6}' <<<"${screen[i]}")"
    xdotool mousemove --sync $((X + x)) $((Y + y)) click 1
    shows "$work/expected-$((i + 1)).png"
done

xdotool windowfocus "$window" key alt+F4
for _ in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "the window did not close on Alt+F4"; }
wait $pid || fail "the bench ended with $?: $(cat "$work/bench.err")"

# Up, then down twice past the centre: the lever stores 0; the knob, turned on once from 1, stores 2.
for expected in "SWT71001 00000000" "SWT71002 02000000"; do
    read -r state bytes <<<"$expected"
    stored=$("$BENCH_WINE_RUN" reg query 'HKCU\Software\TAVR' /v "$state" 2>/dev/null | tr -d '\r') ||
        fail "no value $state stored"
    grep -Eq "^ *$state +REG_BINARY +$bytes$" <<<"$stored" || fail "$state is not stored as $bytes: $stored"
done
echo "bench_window_kinds_test: each click showed what --render draws for it; SWT71001 and SWT71002 stored"
