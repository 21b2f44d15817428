#!/usr/bin/env python3
"""Searches the blocks and targets of the exam (level 10) in its drawn room: random placements,
each measured by `quadrillo-levels measure`; prints those on which every mechanic binds.

usage: exam-search.py ROOM.txt TRIES SEED [BLOCKS] [KINDS] [TARGETS]
The room is one level whose '1' cells mark where blocks may stand and 'a' cells where targets
may be; the rest of the room is kept as drawn (EXAM_TIME_LIMIT: seconds per solve, default 0.5). KINDS are the block characters drawn from ('?'
for the any-block); TARGETS, when given, are the target characters placed (one per block, in
any order), else each block gets a target of its own colour."""

import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fields  # noqa: E402

ROWS = 16


def main():
    room, tries, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    blocks = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    kinds = sys.argv[5] if len(sys.argv) > 5 else '12'
    targets = sys.argv[6] if len(sys.argv) > 6 else None
    lines = [l.rstrip('\n') for l in open(room) if not l.startswith(';')]
    rows = [l for l in lines if len(l) == 24][:ROWS]
    spots_b = [(r, c) for r in range(ROWS) for c in range(24) if rows[r][c] == '1']
    spots_t = [(r, c) for r in range(ROWS) for c in range(24) if rows[r][c] == 'a']
    clean = [row.replace('1', '.').replace('a', '.') for row in rows]
    rng = random.Random(seed)
    levels = []
    for _ in range(tries):
        g = [list(row) for row in clean]
        ks = list(kinds) if targets else [rng.choice(kinds) for _ in range(blocks)]
        ts = list(targets) if targets else ['abc'['123'.index(k)] for k in ks]
        for (r, c), k in zip(rng.sample(spots_b, len(ks)), ks):
            g[r][c] = k
        for (r, c), t in zip(rng.sample(spots_t, len(ts)), ts):
            g[r][c] = t
        levels.append([''.join(x) for x in g])
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
        for i, g in enumerate(levels):
            f.write('level %d\n%s\n\n' % (i + 1, '\n'.join(g)))
        name = f.name
    res = subprocess.run(['build/bin/quadrillo-levels', 'measure', name, '--time-limit', os.environ.get('EXAM_TIME_LIMIT', '0.5')],
                         capture_output=True, text=True)
    out = res.stdout
    if res.returncode > 1:
        sys.stderr.write(res.stderr)
    measured = [f for f in map(fields.parse_line, out.splitlines()) if f]
    proven = [f for f in measured if f['status'] == 'solved']
    sys.stderr.write('%d measured, %d proven\n' % (len(measured), len(proven)))
    from collections import Counter
    unbound = {int(f['level']): ' '.join(k for k in fields.kinds(f) if f.get(k + '.binds') != 'yes')
               for f in proven}
    sys.stderr.write('%s\n' % Counter(u for u in unbound.values() if u).most_common(8))
    for f in proven:
        n = int(f['level'])
        if not unbound[n]:
            print(' '.join('%s=%s' % kv for kv in f.items()))
            print('\n'.join(levels[n - 1]))

if __name__ == '__main__':
    main()
