#!/usr/bin/env bash
# Draws the rooms (make-rooms.py) and designs the candidate levels in them (quadrillo-levels
# design), one file per idea, into the folder given (default: designs/). Run from the top of the
# tree after building build/bin/quadrillo-levels. Same seeds, same rooms; the solver's time
# limit may let a slow candidate drop out on a busy machine.
set -euo pipefail
set -f
out="${1:-designs}"
mkdir -p "$out"
g=build/bin/quadrillo-levels
rooms=data/generate/make-rooms.py

# NAME COUNT SEED IDEA TARGETS KINDS PIECES: rooms, then designs with blocks that make way.
batch() {
    python3 "$rooms" "$out/rooms-$1.txt" "$2" "$3" "$4" "$5" "$6" "$7"
    nice -n 10 $g design "$out/rooms-$1.txt" "$out/$1.txt" --seed "$3" --tries 8 --climb 40 \
        --keep 2 --pulls 200 --min-slack 2 --max-pushes 90 --time-limit 1 --any-kinds 12? \
        2>"$out/$1.log"
}

batch plain 60 11 plain 5 aab 6-12
batch kinds 40 12 plain 6 abc* 6-12
batch wrap 50 17 wrap 4 aab 5-10
batch arrow 40 13 arrow 4 aab 5-10
batch crumbling 40 14 crumbling 4 ab 5-10
batch player-only 40 15 player-only 4 ab 5-10
batch hidden 30 16 hidden 4 aab 5-10
batch mixed 40 18 mixed 5 aab* 6-12
