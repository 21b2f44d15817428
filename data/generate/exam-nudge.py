#!/usr/bin/env python3
"""Moves each block of a level (the any-block too) to every other floor cell of the room, one at
a time, measures every neighbour with `quadrillo-levels measure` and prints those where every
special kind binds by 4 pushes or more and is used, with walk slack at least MIN_WSLACK and no
run of 8 identical pushes. Run from the top of the tree:

    data/generate/exam-nudge.py LEVEL.txt OUT.txt [MIN_WSLACK] [COLS]

LEVEL.txt holds one level (the first is taken); COLS, e.g. 0-12, limits the cells a block may
move to (the exam keeps its blocks on the near side of the divide)."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fields  # noqa: E402


def main():
    src, out = sys.argv[1], sys.argv[2]
    min_wslack = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    lo, hi = map(int, sys.argv[4].split('-')) if len(sys.argv) > 4 else (0, 23)
    rows = [l.rstrip('\n') for l in open(src) if len(l.rstrip('\n')) == 24][:16]
    blocks = [(r, c) for r in range(16) for c in range(24) if rows[r][c] in '123?']
    floor = [(r, c) for r in range(16) for c in range(lo, hi + 1) if rows[r][c] == '.']
    levels = []
    for br, bc in blocks:
        for fr, fc in floor:
            g = [list(row) for row in rows]
            g[fr][fc], g[br][bc] = g[br][bc], '.'
            levels.append([''.join(row) for row in g])
    measured = []
    for first in range(0, len(levels), 100):  # a level source holds at most 100
        with open(out + '.part', 'w') as f:
            for i, g in enumerate(levels[first:first + 100]):
                f.write('level %d\n%s\n\n' % (i + 1, '\n'.join(g)))
        res = subprocess.run(['build/bin/quadrillo-levels', 'measure', out + '.part',
                              '--time-limit', '1', '--jobs', '2'], capture_output=True, text=True)
        for f in map(fields.parse_line, res.stdout.splitlines()):
            if f:
                f['level'] = str(int(f['level']) + first)
                measured.append(f)
    os.remove(out + '.part')
    with open(out + '.fields', 'w') as o:  # every neighbour's fields, to see why none is kept
        o.write(''.join(' '.join('%s=%s' % kv for kv in f.items()) + '\n' for f in measured))
    kept = []
    for f in measured:
        if f['status'] != 'solved':
            continue
        if int(f['wslack']) < min_wslack or int(f['run']) >= 8:
            continue
        if any(f.get(k + '.hard') != '1' for k in fields.kinds(f)):
            continue
        kept.append(f)
    kept.sort(key=lambda f: (-int(f['wslack']), -int(f['share'])))
    with open(out, 'w') as o:
        for n, f in enumerate(kept, 1):
            o.write('; %s\nlevel %d\n%s\n\n' % (' '.join('%s=%s' % kv for kv in f.items()), n,
                                                '\n'.join(levels[int(f['level']) - 1])))
    sys.stderr.write('%d neighbours, %d kept\n' % (len(levels), len(kept)))


if __name__ == '__main__':
    main()
