#!/usr/bin/env bash
# The solver's proofs behind `quadrillo-levels report`: each level proven with --optimal, and
# each copy with one kind of special cell replaced (or the wrap refused). Prints the time of
# the whole report, the sums of the searches' milliseconds and nodes, the unknowns and the
# slowest proofs. Repeat the figures of bench/RESULTS.md with:
#   bench/level-proofs.sh build data/levels.txt
# (one job, so the milliseconds are one core's; run it with another build folder to compare).
set -euo pipefail
build=${1:-build}
levels=${2:-data/levels.txt}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
start=$(date +%s.%N)
"$build/bin/quadrillo-levels" report "$levels" --machine --details --jobs 1 >"$out" || true
end=$(date +%s.%N)
awk -v start="$start" -v end="$end" '
    function field(name,   i) { for (i = 1; i <= NF; i++) if ($i == name) return $(i + 1); return 0 }
    function named(name,   i) {
        for (i = 1; i <= NF; i++) if (index($i, name "=") == 1) return substr($i, length(name) + 2)
        return ""
    }
    /^level=/ {
        level = named("level"); n++
        if (named("status") == "unknown" || named("status") == "unsolvable") lunk++
        lms += named("ms"); lnodes += named("nodes")
    }
    /^#     [a-z-]+>[a-z]+ / {
        ms = field("ms"); nodes = field("nodes"); v++; vms += ms; vnodes += nodes
        if ($0 ~ /unknown/) vunk++
        line[v] = sprintf("%9.0f ms %9d nodes  level %3d %s", ms, nodes, level, $2 " " $3 " " $4)
        key[v] = ms
    }
    END {
        printf "report (measures included, one job): %.1f s\n", end - start
        printf "levels proven: %d, their searches %.1f s, %d nodes, unknown %d\n", n, lms / 1000, lnodes, lunk
        printf "replaced copies: %d, their searches %.1f s, %d nodes, unknown %d\n", v, vms / 1000, vnodes, vunk
        print "slowest replaced copies:"
        for (k = 1; k <= 8 && k <= v; k++) {
            best = 0
            for (i = 1; i <= v; i++) if (!(i in done) && (best == 0 || key[i] > key[best])) best = i
            done[best] = 1
            print "  " line[best]
        }
    }' "$out"
