#!/usr/bin/env python3
"""Places the blocks of a drawn level anew: every way (or a sample of the ways) to set K blocks
of kind 1 on the floor of level N is measured, and the placements where KIND binds hard, the
start has 4 free cells or more and the player does not open between two blocks are printed
best first (most walk slack, then most pushes), three of them, in the level format.

usage: place-blocks.py FILE N K KIND [--rows LO-HI] [--tries M] [--seed X]

KIND is a special kind as `quadrillo-levels measure` names it (arrow, hidden, ...). --rows
limits the blocks to rows LO-HI (from 0). Blocks already on the board are taken off first.
Run from the top of the tree after building quadrillo-levels."""

import argparse
import itertools
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fields  # noqa: E402  the measure's named fields

BIN = os.path.join('build', 'bin', 'quadrillo-levels')


def read_level(path, n):
    lines = open(path).read().split('\n')
    i = lines.index('level %d' % n)
    return [list(r) for r in lines[i + 1:i + 17]]


def main():
    ap = argparse.ArgumentParser(usage=__doc__)
    ap.add_argument('file')
    ap.add_argument('n', type=int)
    ap.add_argument('k', type=int)
    ap.add_argument('kind')
    ap.add_argument('--rows', default='0-15')
    ap.add_argument('--tries', type=int, default=800)
    ap.add_argument('--seed', type=int, default=1)
    args = ap.parse_args()
    lo, hi = map(int, args.rows.split('-'))
    path, n, k, kind, tries, seed = args.file, args.n, args.k, args.kind, args.tries, args.seed
    grid = read_level(path, n)
    for row in grid:
        for c, ch in enumerate(row):
            if ch == '1':
                row[c] = '.'
    cells = [(r, c) for r in range(lo, hi + 1) for c in range(24) if grid[r][c] == '.']
    combos = list(itertools.combinations(cells, k))
    random.Random(seed).shuffle(combos)
    combos = combos[:tries]
    found = []
    for b in range(0, len(combos), 100):
        boards = []
        for cb in combos[b:b + 100]:
            h = [row[:] for row in grid]
            for r, c in cb:
                h[r][c] = '1'
            boards.append('\n'.join(''.join(x) for x in h))
        batch = os.path.join('/tmp', 'place-blocks-%d.txt' % os.getpid())
        with open(batch, 'w') as out:
            out.write(''.join('level %d\n%s\n' % (i + 1, s) for i, s in enumerate(boards)))
        res = subprocess.run([BIN, 'measure', batch, '--time-limit', '2'],
                             capture_output=True, text=True).stdout
        os.remove(batch)
        for line in res.splitlines():
            f = fields.parse_line(line)
            if f is None:
                continue
            if f.get('status') != 'solved' or f.get(kind + '.hard') != '1':
                continue
            if int(f['free']) < 4 or f.get('between') != '0':
                continue
            found.append((int(f['wslack']), int(f['pushes']), line,
                          boards[int(f['level']) - 1]))
    found.sort(key=lambda t: (-t[0], -t[1]))
    for i, (_, _, line, board) in enumerate(found[:3]):
        print('; ' + line)
        print('level %d\n%s\n' % (i + 1, board))


if __name__ == '__main__':
    main()
