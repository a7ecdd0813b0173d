#!/usr/bin/env bash
# bench_window_test.sh BENCH PANEL STATE_NAME WORK_DIR - panelbench's window used as a person uses
# it: under a virtual X display, start the bench on the paired panel, click the switch with a real
# X pointer event, see on the screen that the lever is up and the lamp lit, close the window with
# Alt+F4, and find the new position in the registry. Runs through `wine-test --display`: in a Wine
# prefix of its own that started inside a virtual X display of its own, so that Wine's desktop
# process has that display. Every wait is bounded, so it cannot hang.
set -euo pipefail
bench=$1 panel=$2 state=$3 work=$4
: "${WINEPREFIX:?needs the WINEPREFIX of the test}"
: "${DISPLAY:?needs the virtual display of the test (wine-test --display)}"
for tool in xdotool import compare; do
    command -v "$tool" >/dev/null || { echo "bench_window_test: needs $tool (scripts/bootstrap installs it)"; exit 1; }
done
scripts=$(cd "$(dirname "$0")/../../scripts/wine" && pwd)
BENCH_WINE_RUN=$scripts/wine-run BENCH=$bench
source "$scripts/bench-window.sh"
rm -rf "$work"
mkdir -p "$work"

fail() { echo "bench_window_test: $*" >&2; import -window root "$work/screen-last.png" || true; exit 1; }

# What the panel must look like, from the bench's own --render (tested against the modules'
# bitmaps elsewhere): as loaded, and after one click on the switch. --render runs on a registry of
# its own that starts empty and stores nothing; the window acts on the real one, so the stored
# position is removed before it: it starts with the lever down, as the pictures do.
"$BENCH_WINE_RUN" "$bench" "$panel" --render "$work/expected-down.png" >/dev/null
"$BENCH_WINE_RUN" "$bench" "$panel" --render "$work/expected-up.png" --click TAVR_TOGGLE >/dev/null
"$BENCH_WINE_RUN" reg delete 'HKCU\Software\TAVR' /v "$state" /f >/dev/null 2>&1 || true
compare -metric AE "$work/expected-down.png" "$work/expected-up.png" null: 2>/dev/null &&
    fail "a click on the switch changes nothing in what --render draws"

start_bench_window "$work/bench" "$panel" || fail "no window after six starts"
window=$bench_window pid=$bench_pid
# The X window is the client area: the panel at its top-left, the status line below.
eval "$(xdotool getwindowgeometry --shell "$window")"
size=$(identify -format "%wx%h" "$work/expected-down.png")

# Waits until the panel on the screen is exactly the expected picture.
shows() {
    for _ in $(seq 100); do
        import -window root "$work/screen.png"
        convert "$work/screen.png" -crop "${size}+${X}+${Y}" +repage -alpha off "$work/panel-on-screen.png"
        if compare -metric AE -alpha off "$work/panel-on-screen.png" "$1" null: 2>/dev/null; then
            cp "$work/screen.png" "$2"
            return 0
        fi
        sleep 0.1
    done
    fail "the panel on the screen never matched $1 (last: $work/panel-on-screen.png)"
}
shows "$work/expected-down.png" "$work/screen-down.png"

# The switch stands at 16,16; its click area covers 1,1 to 50,90 of it: click the middle.
xdotool mousemove --sync $((X + 16 + 25)) $((Y + 16 + 45)) click 1
shows "$work/expected-up.png" "$work/screen-up.png"

xdotool windowfocus "$window" key alt+F4
for _ in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "the window did not close on Alt+F4"; }
wait $pid || fail "the bench ended with $?: $(cat "$work/bench.err")"
[ ! -s "$work/bench.err" ] || fail "the bench reported: $(cat "$work/bench.err")"

# Closing the window killed the switch, which stored its new position: lever up, 1.
stored=$("$BENCH_WINE_RUN" reg query 'HKCU\Software\TAVR' /v "$state" 2>/dev/null | tr -d '\r') ||
    fail "no value $state stored"
grep -Eq "^ *$state +REG_BINARY +01000000$" <<<"$stored" ||
    fail "the stored value is not the four bytes 01 00 00 00: $stored"
echo "bench_window_test: lever up and lamp lit on the screen after the click; $state stored as 01000000"
