#!/usr/bin/env bash
# The second step after make-set.sh: designs levels in the hand-drawn rooms (rooms-hand.txt),
# measures them and the set, and puts the best into the set in place of plain or colours-only
# levels of 35-100 (add-hand.py); then the levels drawn wholly by hand (hand-levels.txt) go in
# the same way, in a second pass over the result. Run from the top of the tree after building
# build/bin/quadrillo-levels:
#   data/generate/hand-designs.sh designs data/levels.txt
# About ten minutes on two busy cores: two seeds, one on each core.
set -euo pipefail
set -f # the kinds (12?) are the tool's pattern, not file names
out="${1:-designs}"
levels="${2:-data/levels.txt}"
mkdir -p "$out"
g=build/bin/quadrillo-levels
for seed in 31 32; do
    nice -n 10 $g design data/generate/rooms-hand.txt "$out/hand-$seed.txt" --seed $seed \
        --tries 200 --climb 25 --keep 3 --pulls 200 --min-slack 2 --max-pushes 120 \
        --time-limit 0.5 --any-kinds 12? 2>"$out/hand-$seed.log" &
done
wait
for f in "$out/hand-31.txt" "$out/hand-32.txt" "$levels"; do
    name="$out/$(basename "${f%.txt}").out"
    [ "$f" = "$levels" ] && name="$out/set.out"
    nice -n 10 $g measure "$f" --time-limit 2 >"$name" || true
done
python3 data/generate/add-hand.py "$levels" "$out/set.out" "$levels" "$out/hand-31.txt" \
    "$out/hand-32.txt"
# The levels drawn wholly by hand: measured beside a copy, then put in over the result above.
cp data/generate/hand-levels.txt "$out/hand-levels.txt"
nice -n 10 $g measure "$out/hand-levels.txt" --time-limit 2 >"$out/hand-levels.out"
nice -n 10 $g measure "$levels" --time-limit 2 >"$out/set2.out" || true
python3 data/generate/add-hand.py "$levels" "$out/set2.out" "$levels" "$out/hand-levels.txt"
