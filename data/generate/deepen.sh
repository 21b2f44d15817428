#!/usr/bin/env bash
# Takes one design from the output of `prove-hand.py --show` to a kept candidate: its untouched
# floor cut, nudged deeper (nudge-search.py, towards MIN pushes), the nudged levels cut again
# and proven. Run from the top of the tree after building the tools:
#   data/generate/deepen.sh SHOWN.txt N OUTDIR NAME [MIN]
# OUTDIR/NAME-cut-proven.txt holds the results; their measures are printed.
set -euo pipefail
shown="$1" n="$2" dir="$3" name="$4" min="${5:-20}"
g=data/generate
mkdir -p "$dir"
python3 $g/hand-tools.py cut "$shown" "$n" >"$dir/$name-a.txt"
python3 $g/prove-hand.py "$dir/$name-a.txt" "$dir/$name-a-proven.txt" >/dev/null
nice -n 5 python3 $g/nudge-search.py "$dir/$name-a-proven.txt" 1 "$dir/$name-nudged.txt" \
    --min-pushes "$min" 2>/dev/null
python3 $g/prove-hand.py --show "$dir/$name-nudged.txt" "$dir/$name-nudged-proven.txt" \
    >"$dir/$name-nudged-shown.txt"
count=$(grep -c '^L' "$dir/$name-nudged-shown.txt" || true)
[ "$count" -gt 0 ] || { echo "no deeper neighbour"; exit 0; }
python3 $g/hand-tools.py cut "$dir/$name-nudged-shown.txt" $(seq 1 "$count") >"$dir/$name-cut.txt"
python3 $g/prove-hand.py --show "$dir/$name-cut.txt" "$dir/$name-cut-proven.txt"
