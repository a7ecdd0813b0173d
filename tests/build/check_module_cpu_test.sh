#!/usr/bin/env bash
# check_module_cpu_test.sh CHECK-MODULE [FILE EXPECTED]... - runs the instruction check on each
# FILE: an EXPECTED of "-" means it must pass, any other text must appear in the line that names
# a refused instruction. Every case is run and reported before the test fails.
set -uo pipefail
check=$1
shift
failures=0
while [ $# -ge 2 ]; do
    file=$1 expected=$2
    shift 2
    output=$("$check" "$file" 2>&1)
    result=$?
    if [ "$expected" = - ]; then
        if [ $result -eq 0 ]; then echo "passes as it should: $file"; else
            echo "FAILED: $file was refused: $output"
            failures=$((failures + 1))
        fi
    elif [ $result -eq 0 ]; then
        echo "FAILED: $file passed, but it holds $expected"
        failures=$((failures + 1))
    elif ! grep -q "cannot run" <<<"$output" || ! grep -qF -- "$expected" <<<"$output"; then
        echo "FAILED: $file was refused, but not for $expected: $output"
        failures=$((failures + 1))
    else
        echo "refused as it should: $file: $(grep -F -- "$expected" <<<"$output" | head -n 1)"
    fi
done
[ $# -eq 0 ] || { echo "FAILED: arguments left over: $*"; failures=$((failures + 1)); }
[ $failures -eq 0 ]
