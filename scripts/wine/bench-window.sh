# bench-window.sh - sourced by the scripts that drive panelbench's window under a virtual X display.
#
# start_bench_window LOG ARGS... : starts the bench (BENCH_WINE_RUN, BENCH) on ARGS, its output in
# LOG.out and LOG.err, and waits until its window shows; sets bench_pid and bench_window, or returns
# 1. Wine's desktop belongs to the display of the program that started it; one started without a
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
            bench_window=$(xdotool search --name "^$title\$" 2>/dev/null | head -1) && [ -n "$bench_window" ] && return 0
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
