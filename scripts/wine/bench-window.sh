# bench-window.sh - sourced by the tests that drive panelbench's window under a virtual X display.
#
# start_bench_window LOG ARGS... : starts the bench (BENCH_WINE_RUN, BENCH) on ARGS, its output in
# LOG.out and LOG.err, and waits until its window shows (titled after the panel file, and the window
# of it and the kit when there are); sets bench_pid and bench_window, or returns 1. Wine's desktop belongs to the display of the program that started it; one started without a
# display (by wineboot, or by the programs of a test run) lingers a few seconds after its last
# program, and a bench started meanwhile gets no window here. So each start gets a bounded wait
# for its window, and a bench that got none is ended (by its id) and started again.
start_bench_window() {
    local log=$1 attempt
    shift
    local title="panelbench - ${1##*/}"
    bench_window=
    for attempt in 1 2 3 4 5 6; do
        "$BENCH_WINE_RUN" "$BENCH" "$@" >"$log.out" 2>"$log.err" &
        bench_pid=$!
        for _ in $(seq 100); do
            bench_window=$(xdotool search --name "^$title( - .*)?\$" 2>/dev/null | head -1) && [ -n "$bench_window" ] &&
                return 0
            kill -0 $bench_pid 2>/dev/null || break
            sleep 0.1
        done
        kill $bench_pid 2>/dev/null || true
        wait $bench_pid 2>/dev/null || true
        echo "start $attempt of the bench got no window: $(cat "$log.err")"
        sleep 1
    done
    return 1
}

# bench_window_test NAME WORK : the opening of a test that drives the window, named NAME in what it
# reports: the test's Wine prefix and display, the X tools it needs, the bench (BENCH) started by
# wine-run, and WORK made anew for its pictures and the bench's output. Defines fail, which reports,
# keeps a shot of the screen as WORK/screen-last.png and ends the test.
bench_window_test() {
    bench_test=$1 bench_work=$2
    : "${WINEPREFIX:?needs the WINEPREFIX of the test}"
    : "${DISPLAY:?needs the virtual display of the test (wine-test --display)}"
    : "${BENCH:?needs the bench to start}"
    local tool
    for tool in xdotool import compare identify convert; do
        command -v "$tool" >/dev/null || { echo "$bench_test: needs $tool (scripts/bootstrap installs it)"; exit 1; }
    done
    BENCH_WINE_RUN=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-run
    rm -rf "$bench_work"
    mkdir -p "$bench_work"
}
fail() {
    echo "$bench_test: $*" >&2
    import -window root "$bench_work/screen-last.png" || true
    exit 1
}

# forget_stored STATE... : removes the positions stored under those state names, so that the window
# starts from none, as the bench's --render does.
forget_stored() {
    local state
    for state in "$@"; do
        "$BENCH_WINE_RUN" reg delete 'HKCU\Software\TAVR' /v "$state" /f >/dev/null 2>&1 || true
    done
}

# open_bench_window PANEL PICTURE [ARGS...] : starts the bench's window on PANEL and ARGS, or fails;
# sets bench_pid and bench_window, the window's client area X, Y (the panel at its top-left, the
# status line below) and panel_size, that of PICTURE, the panel as it must show.
open_bench_window() {
    start_bench_window "$bench_work/bench" "$1" "${@:3}" || fail "no window after six starts"
    eval "$(xdotool getwindowgeometry --shell "$bench_window")"
    panel_size=$(identify -format "%wx%h" "$2")
}

# shows PICTURE [SHOT] : waits until the panel on the screen is exactly PICTURE, then keeps the
# screen as SHOT when one is named; fails after ten seconds.
shows() {
    for _ in $(seq 100); do
        import -window root "$bench_work/screen.png"
        convert "$bench_work/screen.png" -crop "${panel_size}+${X}+${Y}" +repage -alpha off \
            "$bench_work/panel-on-screen.png"
        if compare -metric AE -alpha off "$bench_work/panel-on-screen.png" "$1" null: 2>/dev/null; then
            [ -z "${2:-}" ] || cp "$bench_work/screen.png" "$2"
            return 0
        fi
        sleep 0.1
    done
    fail "the panel on the screen never matched $1 (last: $bench_work/panel-on-screen.png)"
}

# shows_part PICTURE WxH+LEFT+TOP [PERCENT] : waits until the view's corner on the screen, W x H
# of it, is exactly that part of PICTURE (the panel as it must show, scrolled to LEFT, TOP), each
# pixel of it PERCENT/100 times over (a zoom, 100 when not given); fails after ten seconds.
shows_part() {
    local part=$2 percent=${3:-100} size=${2%%+*}
    convert "$1" -crop "$part" +repage -scale "$percent%" -alpha off "$bench_work/part-expected.png"
    size=$(identify -format "%wx%h" "$bench_work/part-expected.png")
    for _ in $(seq 100); do
        import -window root "$bench_work/screen.png"
        convert "$bench_work/screen.png" -crop "${size}+${X}+${Y}" +repage -alpha off "$bench_work/part-on-screen.png"
        compare -metric AE -alpha off "$bench_work/part-on-screen.png" "$bench_work/part-expected.png" null: 2>/dev/null &&
            return 0
        sleep 0.1
    done
    fail "the view never showed $part of $1 at $percent% (last: $bench_work/part-on-screen.png)"
}

# close_bench_window [ALLOWED] : closes the window with Alt+F4, as a person does, and waits for the
# bench to end; fails if it does not within twenty seconds, ends with an error or reported one (a
# line of its standard error that the extended regular expression ALLOWED matches is no report).
close_bench_window() {
    xdotool windowfocus "$bench_window" key alt+F4
    await_end
    local allowed=${1:-'^$'} reported
    reported=$(grep -Ev "$allowed" "$bench_work/bench.err" || true)
    [ -z "$reported" ] || fail "the bench reported: $reported"
}

# await_end : waits for the bench to end, as close_bench_window does once it asked.
await_end() {
    for _ in $(seq 200); do kill -0 "$bench_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$bench_pid" 2>/dev/null && { kill "$bench_pid"; fail "the window did not close"; }
    wait "$bench_pid" || fail "the bench ended with $?: $(cat "$bench_work/bench.err")"
}

# answer_box KEY : waits for the bench's message box and presses KEY in it (y, n, Escape).
answer_box() {
    local box=
    for _ in $(seq 100); do
        box=$(xdotool search --onlyvisible --name '^panelbench$' 2>/dev/null | head -1) && [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no message box asked"
    xdotool windowfocus "$box" key "$1"
    for _ in $(seq 100); do xdotool search --onlyvisible --name '^panelbench$' >/dev/null 2>&1 || return 0; sleep 0.1; done
    fail "the message box stayed after $1"
}

# expect_stored STATE BYTES : the registry holds the position stored under STATE as those four
# bytes, in reg's hexadecimal (01000000 for 1).
expect_stored() {
    local stored
    stored=$("$BENCH_WINE_RUN" reg query 'HKCU\Software\TAVR' /v "$1" 2>/dev/null | tr -d '\r') ||
        fail "no value $1 stored"
    grep -Eq "^ *$1 +REG_BINARY +$2$" <<<"$stored" || fail "$1 is not stored as the four bytes $2: $stored"
}
