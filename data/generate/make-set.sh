#!/usr/bin/env bash
# Makes the shipped level source again: designs every candidate (design-candidates.sh), measures
# each (quadrillo-levels measure) and chooses levels 11-100 after the tutorial
# (choose-set.py). Run from the top of the tree after building build/bin/quadrillo-levels:
#   data/generate/make-set.sh designs data/levels.txt
# About twenty minutes on two busy cores. The solver's time limits may let a slow candidate
# drop out on a busier machine; the rooms and seeds are the same everywhere.
set -euo pipefail
out="${1:-designs}"
levels="${2:-data/levels.txt}"
data/generate/design-candidates.sh "$out"
for f in "$out"/*-?.txt; do
    if grep -q '^level' "$f"; then
        nice -n 10 build/bin/quadrillo-levels measure "$f" --time-limit 2 >"${f%.txt}.out" || true
    fi
done
# The header (format and legend) stays as the source has it.
awk '/^level 1$/ { exit } { print }' "$levels" >"$out/header.txt"
python3 data/generate/choose-set.py data/generate/tutorial.txt "$out/header.txt" "$levels" \
    "$out"/*-?.txt
