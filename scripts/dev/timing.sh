# timing.sh - sourced by the benchmarks of scripts/dev: wall times of repeated runs.

# times_of RUNS COMMAND... - runs COMMAND RUNS times, its output kept out of sight, and prints the
# wall time of each run in microseconds, a line each; a failed run shows its output and fails.
times_of() {
    local runs=$1 output start
    shift
    output=$(mktemp)
    for _ in $(seq "$runs"); do
        start=${EPOCHREALTIME/./}
        "$@" >"$output" 2>&1 || { cat "$output" >&2; rm -f "$output"; return 1; }
        echo $((${EPOCHREALTIME/./} - start))
    done
    rm -f "$output"
}

# best, median - of the times on standard input, one a line.
best() { sort -n | head -1; }
median() { sort -n | awk '{ time[NR] = $1 } END { print time[int((NR + 1) / 2)] }'; }

# seconds MICROSECONDS - "1.234 s"
seconds() { printf '%d.%03d s' $(($1 / 1000000)) $(($1 % 1000000 / 1000)); }
