#!/usr/bin/env bash
# Runs fuzz targets of build-fuzz/ for a given time each and reports their executions.
# usage: tests/fuzz/run-fuzz.sh TARGET|all SECONDS [PARALLEL]
#   TARGET    a program of build-fuzz/bin (e.g. slot_files_fuzz), or all of them
#   SECONDS   how long each target runs
#   PARALLEL  how many targets run at once (default 1)
# Each target starts from its seeds in tests/fuzz/corpus/TARGET/ and grows its own corpus in
# build-fuzz/corpus/TARGET/; an input that fails is written to build-fuzz/findings/TARGET/ and
# the script exits 1. Logs: build-fuzz/logs/TARGET.log.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${QUADRILLO_FUZZ_BUILD:-$root/build-fuzz}"
target="${1:-}"; seconds="${2:-}"; parallel="${3:-1}"
if [ -z "$target" ] || ! [[ "$seconds" =~ ^[0-9]+$ ]] || ! [[ "$parallel" =~ ^[1-9][0-9]*$ ]]; then
    sed -n '3,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
if [ "$target" = all ]; then
    targets=()
    for seeds in "$here"/corpus/*/; do targets+=("$(basename "$seeds")"); done
else
    targets=("$target")
fi
mkdir -p "$build/logs"

# run_one TARGET: one timed run; prints one summary line, status 1 when the target failed.
run_one() {
    local t="$1"
    local bin="$build/bin/$t" log="$build/logs/$t.log"
    if [ ! -x "$bin" ]; then echo "$t: $bin is not built"; return 1; fi
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
    "$bin" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 \
        -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" "$here/corpus/$t" \
        >"$log" 2>&1
    local status=$?
    local execs
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    if [ "$status" -ne 0 ]; then
        echo "$t: FAILED after ${execs:-?} executions (status $status), see $log"
        grep -m1 -E "ERROR|runtime error|deadly signal" "$log"
        ls "$build/findings/$t"/* 2>/dev/null
        return 1
    fi
    echo "$t: ${execs:-?} executions in ${seconds} s, nothing found"
}

failed=0
running=0
for t in "${targets[@]}"; do
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
