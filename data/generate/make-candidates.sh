#!/usr/bin/env bash
# Writes again every candidate file the shipped levels 11-100 were chosen from (the seeds and
# options below), into the folder given (default: candidates/). Run from the top of the tree
# after building build/bin/quadrillo-levels (about three minutes). The solver's time limit
# makes a candidate that proves slowly on a busy machine drop out, so a run on another machine
# may keep a few more or fewer; the levels themselves are the same for the same seed.
set -euo pipefail
set -f # the kinds patterns (aab*, 12?) are the generator's, not file names
out="${1:-candidates}"
mkdir -p "$out"
g=build/bin/quadrillo-levels
rooms=data/generate

# Random rooms: easy, middling and hard mixes of targets and pulls.
$g generate "$rooms/rooms-a101.txt" --seed 101 --tries 10 --keep 2 --targets 3 --target-kinds aab --pulls 80 \
    --time-limit 4 "$out/A101.txt"
$g generate --rooms 16 --seed 201 --tries 8 --keep 2 --targets 3 --target-kinds aab* \
    --any-kinds 12? --pulls 60 --time-limit 3 "$out/B201.txt"
$g generate --rooms 20 --seed 301 --tries 6 --keep 2 --targets 2 --target-kinds ab* \
    --any-kinds 123? --pulls 25 --time-limit 3 "$out/E301.txt"
$g generate --rooms 12 --seed 401 --tries 6 --keep 2 --targets 4 --target-kinds aabc* \
    --any-kinds 123? --pulls 100 --time-limit 5 "$out/H401.txt"

# Drawn rooms, one file for each mechanic.
$g generate "$rooms/rooms-arrows.txt" "$out/Ar1.txt" --seed 11 --tries 12 --keep 3 --pulls 80 \
    --time-limit 4
for f in wrap crumbling player-only hidden; do
    $g generate "$rooms/rooms-$f.txt" "$out/M-$f.txt" --seed 21 --tries 10 --keep 4 --pulls 50 \
        --any-kinds 12? --time-limit 4
done
$g generate "$rooms/rooms-crumbling-doors.txt" "$out/M-crumbling2.txt" --seed 22 --tries 8 --keep 3 \
    --pulls 40 --time-limit 5
$g generate "$rooms/rooms-wrap.txt" "$out/M-wrap2.txt" --seed 23 --tries 12 --keep 4 --pulls 60 \
    --any-kinds 12? --time-limit 6
$g generate --rooms 14 --seed 402 --tries 8 --keep 2 --targets 4 --target-kinds aab* \
    --any-kinds 12? --pulls 150 --time-limit 8 "$out/H402.txt"
$g generate "$rooms/rooms-arrows.txt" "$out/Ar2.txt" --seed 12 --tries 10 --keep 3 --pulls 150 \
    --time-limit 6

# One obstacle where the easy way went: hidden walls and player-only floor.
python3 "$rooms/obstacles.py" "$out/B201.txt" + "$out/X-hidden.txt" 20
python3 "$rooms/obstacles.py" "$out/E301.txt" : "$out/X-po.txt" 30
python3 "$rooms/obstacles.py" "$out/E301.txt" + "$out/X-hidden2.txt" 40

# Deep candidates for levels 61-100 (files named D*): more blocks and many more pulls, so that
# blocks stand in each other's way and the search is far larger than the pushes. Every proven
# candidate is kept (choose-levels.py takes only those that prove in well under a second), so a
# busy machine loses none of those the levels are chosen from.
$g generate --rooms 20 --seed 501 --tries 8 --keep 8 --targets 5 --target-kinds aab* \
    --any-kinds 12? --pulls 250 --time-limit 4 "$out/D501.txt"
$g generate --rooms 20 --seed 701 --tries 10 --keep 10 --targets 7 --target-kinds aab* \
    --any-kinds 12? --pulls 400 --time-limit 4 "$out/D701.txt"
$g generate --rooms 20 --seed 702 --tries 10 --keep 10 --targets 6 --target-kinds aabc* \
    --any-kinds 123? --pulls 400 --max-floor 200 --time-limit 4 "$out/D702.txt"
$g generate --rooms 24 --seed 703 --tries 10 --keep 10 --targets 6 --target-kinds aab* \
    --any-kinds 12? --pulls 400 --time-limit 4 "$out/D703.txt"
$g generate --rooms 20 --seed 704 --tries 10 --keep 10 --targets 5 --target-kinds aab* \
    --any-kinds 12? --pulls 300 --time-limit 4 "$out/D704.txt"
for f in a101 arrows wrap crumbling player-only hidden crumbling-doors; do
    $g generate "$rooms/rooms-$f.txt" "$out/D-$f.txt" --seed 601 --tries 24 --keep 24 --pulls 300 \
        --any-kinds 12? --time-limit 4
done
for f in a101 wrap crumbling arrows; do
    $g generate "$rooms/rooms-$f.txt" "$out/D2-$f.txt" --seed 602 --tries 24 --keep 24 --pulls 300 \
        --any-kinds 12? --time-limit 4
done

# What each candidate's stored solution leans on, for choosing among them.
for f in "$out"/*.txt; do $g report "$f" --stored > "${f%.txt}.facts" || true; done
