#!/usr/bin/env bash
# bench_designer_test.sh BENCH GAUGEKIT MAKE_AIRCRAFT DIST FIXTURES WORK_DIR - the bench as a panel
# designer, used as a person uses it, in one window session under a virtual X display smaller than
# the panel: the tests' aircraft (make_test_aircraft) below folders in Greek and Cyrillic with
# spaces, and a kit that will stand in its main panel, made by GAUGEKIT (gaugekit for this machine,
# which makes what gaugekit.exe makes). Real X events drag two of the kit's gauges between the other
# makers' gauges, move one by the arrows and take a move back; closing asks and is cancelled; Ctrl+S
# saves, and the kit file must then be the expected one byte for byte, its earlier bytes kept as a
# backup. The screen must show what gaugekit then makes of the saved kit. Then the panel's overhead
# window, four times its background and larger than the screen, is scrolled (keys, wheel) and
# zoomed until each of its four controls is on the screen, each shows as --render draws it and each
# is clicked: closing stores each control's new position. A last move is left unsaved and closing
# without saving keeps the kit; gaugekit's next run and install carry the saved places into the
# aircraft's window. Nothing of another maker's module on the panel may run meanwhile. Every wait is
# bounded, so it cannot hang.
set -euo pipefail
export LC_ALL=C.UTF-8  # the names below reach Wine as UTF-8
bench=$1 gaugekit=$2 make_aircraft=$3 dist=$4 fixtures=$5 work=$6
BENCH=$bench
source "$(dirname "$0")/../../scripts/wine/bench-window.sh"
bench_window_test bench_designer_test "$work"
run() { "$BENCH_WINE_RUN" "$@"; }

root="$work/Πτήσεις Ελένης"
"$BENCH_WINE_RUN" "$make_aircraft" "Z:$root" "Z:$dist" "Z:$fixtures" || fail "no aircraft made"
panel_folder="$root/Симулятор полётов/Aircraft/Κέστρελ К-2/Panel"
panel="$panel_folder/panel.cfg"

# The kit: CR LF line ends, comments, a tab, odd spacing; one gauge left to the layout, two placed.
mkdir -p "$root/kits"
kit="$root/kits/Πάνελ σχεδίου.kit"
printf '%s\r\n' '# designer.kit - dragged into place on the main panel by the window test' \
    'window into "Main Panel"' '' \
    'switch  DSG_MASTER   SWT00501        ; the master switch, left to the layout' \
    $'lamp\tDSG_MASTER_ON follows DSG_MASTER green at=330,140   ; placed by hand' \
    'switch  DSG_PUMP     SWT00502 at=300,20' >"$kit"
cp "$kit" "$work/kit-before"
# What saving the moves below must make of it: every other byte as it was.
printf '%s\r\n' '# designer.kit - dragged into place on the main panel by the window test' \
    'window into "Main Panel"' '' \
    'switch  DSG_MASTER   SWT00501 at=200,100        ; the master switch, left to the layout' \
    $'lamp\tDSG_MASTER_ON follows DSG_MASTER green at=330,140   ; placed by hand' \
    'switch  DSG_PUMP     SWT00502 at=262,30' >"$work/kit-expected"
"$gaugekit" "$kit" >"$work/gaugekit.out" || fail "gaugekit refused the kit: $(cat "$work/gaugekit.out")"
made="$root/kits/Πάνελ σχεδίου/Πάνελ σχεδίου.panel"
grep -q '^gauge00=DSG_MASTER!DSG_MASTER, 19, 26' "$made" || fail "the layout put DSG_MASTER elsewhere: $(cat "$made")"

# The pictures the window must show: the main panel with the kit's gauges to come, and the overhead.
run "$bench" "Z:$panel" "Z:$kit" --render "$work/main-before.png" >/dev/null 2>&1 || fail "no render of the main panel"
run "$bench" "Z:$panel" --window Overhead --render "$work/overhead.png" >/dev/null 2>&1 || fail "no render of the overhead"
forget_stored SWT00110 SWT00111 SWT00115 SWT00116

open_bench_window "Z:$panel" "$work/main-before.png" "Z:$kit"
[ "$(xdotool getwindowname "$bench_window")" = "panelbench - panel.cfg - window 00 Main Panel - Πάνελ σχεδίου.kit" ] ||
    fail "the window's title is $(xdotool getwindowname "$bench_window")"
shows_part "$work/main-before.png" 400x200+0+0

# drag FROM_X FROM_Y TO_X TO_Y: the left button pressed at a point of the view, moved in steps, let
# go. While the button is held the window has the pointer's grab, so the moves are not waited for
# (xdotool's --sync) but paced.
drag() {
    xdotool mousemove --sync $((X + $1)) $((Y + $2)) mousedown 1
    local step
    for step in 1 2 3 4; do
        xdotool sleep 0.05 mousemove $((X + $1 + ($3 - $1) * step / 4)) $((Y + $2 + ($4 - $2) * step / 4 + step % 2))
    done
    xdotool sleep 0.05 mousemove $((X + $3)) $((Y + $4)) sleep 0.05 mouseup 1
}
# DSG_MASTER from 19,26 to 200,100 and DSG_PUMP from 300,20 to 260,30, each held by its middle; the
# pump one unit right twice and one down, and the last of these taken back.
drag $((19 + 25)) $((26 + 45)) $((200 + 25)) $((100 + 45))
drag $((300 + 25)) $((20 + 45)) $((260 + 25)) $((30 + 45))
xdotool windowfocus "$bench_window" key Right Right Down ctrl+z

# Closing asks while moves are not saved: Cancel keeps the window.
xdotool windowfocus "$bench_window" key alt+F4
answer_box Escape
kill -0 "$bench_pid" 2>/dev/null || fail "the window closed though Cancel was pressed"
cmp -s "$kit" "$work/kit-before" || fail "the kit changed before it was saved"

xdotool windowfocus "$bench_window" key ctrl+s
for _ in $(seq 100); do grep -q 'saved into' "$bench_work/bench.err" && break; sleep 0.1; done
grep -q "panelbench: saved into Πάνελ σχεδίου.kit: DSG_MASTER at=200,100, DSG_PUMP at=262,30; the earlier kit is Πάνελ σχεδίου.kit.bak1" \
    "$bench_work/bench.err" || fail "the save said: $(cat "$bench_work/bench.err")"
cmp "$kit" "$work/kit-expected" || fail "the saved kit is not the expected one: $(od -c "$kit" | head -20)"
cmp "$kit.bak1" "$work/kit-before" || fail "the backup is not the kit as it was"

# The window shows what gaugekit makes of the saved kit: a copy made and rendered elsewhere.
mkdir -p "$work/after"
cp "$kit" "$work/after/Πάνελ σχεδίου.kit"
"$gaugekit" "$work/after/Πάνελ σχεδίου.kit" >/dev/null || fail "gaugekit refused the saved kit"
run "$bench" "Z:$panel" "Z:$work/after/Πάνελ σχεδίου.kit" --render "$work/main-after.png" >/dev/null 2>&1 ||
    fail "no render of the saved kit"
compare -metric AE "$work/main-before.png" "$work/main-after.png" null: 2>/dev/null && fail "the moves change nothing"
shows_part "$work/main-after.png" 400x200+0+0

# The overhead window, 1600 x 1400 units: the view scrolled by keys of 16 pixels at zoom 1 (32 at
# zoom 2) and by the wheel's 48 pixels a notch (96 at zoom 2), each far short of the window's end,
# so that where each control stands in the view is known.
xdotool windowfocus "$bench_window" key Next Next Home
xdotool windowfocus "$bench_window" key --delay 2 --repeat 70 Right  # 1120 right: ALTERNATOR at 1300,60
shows_part "$work/overhead.png" 180x150+1120+0
xdotool mousemove --sync $((X + 1300 + 25 - 1120)) $((Y + 60 + 45)) click 1
xdotool windowfocus "$bench_window" key plus Home  # zoom 2, from the top-left corner
xdotool windowfocus "$bench_window" key --delay 2 --repeat 62 Down  # 1984 down: PUMP_L at 60,1000
shows_part "$work/overhead.png" 100x60+0+992 200
xdotool mousemove --sync $((X + 2 * (60 + 24))) $((Y + 2 * (1000 + 24) - 1984)) click 1
xdotool windowfocus "$bench_window" key Home
xdotool windowfocus "$bench_window" key --delay 2 --repeat 86 Right  # 2752 right, and 21 notches 2016 down: PUMP_R
xdotool mousemove --sync $((X + 40)) $((Y + 40)) click --repeat 21 --delay 20 5
shows_part "$work/overhead.png" 100x60+1376+1008 200
xdotool mousemove --sync $((X + 2 * (1400 + 24) - 2752)) $((Y + 2 * (1050 + 24) - 2016)) click 1
xdotool windowfocus "$bench_window" key Home
xdotool mousemove --sync $((X + 2 * (40 + 25))) $((Y + 2 * (40 + 45))) click 1  # BATTERY

# A move left unsaved, and closing without saving it.
xdotool windowfocus "$bench_window" key ctrl+0 Prior Prior
drag $((330 + 14)) $((140 + 14)) $((350 + 14)) $((150 + 14))
xdotool windowfocus "$bench_window" key alt+F4
answer_box n
await_end
cmp "$kit" "$work/kit-expected" || fail "the kit changed though its last move was not saved"
[ ! -e "$kit.bak2" ] || fail "a backup was made without a save"
reported=$(grep -Ev "^panelbench: (panel\.cfg: line|the gauges of|saved into)" "$bench_work/bench.err" || true)
[ -z "$reported" ] || fail "the bench reported: $reported"

# Nothing of another maker's module ran, in the window or any render: it leaves a trace if it does.
traces=$(find "$root/Симулятор полётов/Gauges" -name '*.ran')
[ -z "$traces" ] || fail "another maker's module ran: $traces"

# Closing killed the controls, which stored the positions the clicks gave them.
expect_stored SWT00110 01000000
expect_stored SWT00111 00000000
expect_stored SWT00115 01000000
expect_stored SWT00116 01000000

# gaugekit's next run carries the places into the kit's lines, and its install into the aircraft.
"$gaugekit" "$kit" >/dev/null || fail "gaugekit refused the saved kit"
lines="$root/kits/Πάνελ σχεδίου/panel.cfg"
grep -q '^gauge00=DSG_MASTER, 200, 100' "$lines" && grep -q '^gauge02=DSG_PUMP, 262, 30' "$lines" ||
    fail "gaugekit's lines are not the saved places: $(cat "$lines")"
"$gaugekit" "$kit" --install "$panel_folder" >"$work/install.out" || fail "the install failed: $(cat "$work/install.out")"
run "$bench" --list "Z:$panel" >"$work/list.out" 2>&1 || fail "no listing"
grep -q 'DSG_MASTER at 200,100: the project.s module: it runs' "$work/list.out" &&
    grep -q 'DSG_PUMP at 262,30: the project.s module: it runs' "$work/list.out" ||
    fail "the installed window does not hold the saved places: $(cat "$work/list.out")"
echo "bench_designer_test: the kit saved byte for byte and carried into the aircraft; every overhead control reached"
