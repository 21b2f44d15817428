#!/usr/bin/env bash
# Draws the rooms (make-rooms.py) and designs the candidate levels in them (quadrillo-levels
# design), one file per idea, into the folder given (default: designs/). Run from the top of the
# tree after building build/bin/quadrillo-levels. Same seeds, same rooms; the solver's time
# limit may let a slow candidate drop out on a busy machine.
set -euo pipefail
set -f # the kinds (abc*, 12?) are the tools' patterns, not file names
out="${1:-designs}"
mkdir -p "$out"
g=build/bin/quadrillo-levels
rooms=data/generate/make-rooms.py

# NAME COUNT SEED IDEA TARGETS KINDS PIECES TRIES: rooms, then designs with blocks that make way.
# A source holds at most 100 levels, so the rooms go in files of 80.
batch() {
    local part=0 first=1
    python3 "$rooms" "$out/rooms-$1.txt" "$2" "$3" "$4" "$5" "$6" "$7"
    python3 - "$out/rooms-$1.txt" <<'PY'
import sys
text = open(sys.argv[1]).read().split('\nlevel ')
head, levels = text[0], text[1:]
for i in range(0, len(levels), 80):
    part = levels[i:i + 80]
    body = ''.join('\nlevel %d\n' % (n + 1) + l.split('\n', 1)[1] for n, l in enumerate(part))
    open('%s.%d' % (sys.argv[1], i // 80), 'w').write(head + '\n' + body)
PY
    set +f
    for f in "$out/rooms-$1.txt".*; do
        set -f
        nice -n 10 $g design "$f" "$out/$1-${f##*.}.txt" --seed "$3" --tries "$8" --climb 25 \
            --keep 2 --pulls 200 --min-slack 2 --max-pushes 120 --time-limit 0.4 \
            --any-kinds 12? 2>"$out/$1-${f##*.}.log"
    done
}

batch wrap 160 17 wrap 4 aab 5-10 8
batch arrow 100 13 arrow 4 aab 5-10 10
batch crumbling 100 14 crumbling 4 ab 5-10 10
batch player-only 100 15 player-only 4 ab 5-10 10
batch hidden 80 16 hidden 4 aab 5-10 10
batch mixed 60 18 mixed 5 aab* 6-12 6
batch plain 160 11 plain 5 aab 6-12 8
batch kinds 120 12 plain 5 abc* 6-12 6
batch deep 120 19 plain 6 aab 8-14 6
