#!/usr/bin/env python3
"""Sets a level's room apart from the others, so that no two rooms of the set are within 20
wall cells (mirrors and wrap shifts counted, as choose-set.py compares them).

usage: rooms-apart.py turn FILE N OUT.txt
       rooms-apart.py grow FILE N OUT.txt [AGAINST.txt ...]

`turn` turns level N on its main diagonal (rows become columns, arrows turn with them): the
same puzzle in a room the mirrors cannot reach. `grow` adds floor cells beside the room, one at
a time, each the one that takes it furthest from the levels of the AGAINST files (the tutorial
and levels-arrows-hidden.txt when none are given, level N itself left out), while the proven
optimum, the hard binding and the walk slack hold and the solution still touches 78 % of the
reachable cells. Run from the top of the tree after building quadrillo-levels."""

import os
import runpy
import sys

here = os.path.dirname(os.path.abspath(__file__))
check = runpy.run_path(os.path.join(here, 'check-candidates.py'))
choose = runpy.run_path(os.path.join(here, 'choose-set.py'))
trim = runpy.run_path(os.path.join(here, 'trim-untouched.py'))
ROWS, COLS = 16, 24
TURN = {'>': 'v', 'v': '>', '<': '^', '^': '<'}


def turn(rows):
    used = [r for r in range(ROWS) if rows[r].strip('#')]
    cols = [c for c in range(COLS) if any(rows[r][c] != '#' for r in range(ROWS))]
    r0, r1, c0, c1 = min(used) - 1, max(used) + 1, min(cols) - 1, max(cols) + 1
    sub = [rows[r][c0:c1 + 1] for r in range(r0, r1 + 1)]
    t = [''.join(TURN.get(sub[i][j], sub[i][j]) for i in range(len(sub)))
         for j in range(len(sub[0]))]
    h, w = len(t), len(t[0])
    if h > ROWS or w > COLS:
        raise SystemExit('the room does not fit turned')
    top, left = (ROWS - h) // 2, (COLS - w) // 2
    out = ['#' * COLS] * top + ['#' * left + r + '#' * (COLS - left - w) for r in t]
    return out + ['#' * COLS] * (ROWS - len(out))


def grow(rows, others):
    variants = [choose['variants'](o) for o in others]

    def distance(r):
        w = choose['wall_bits'](r)
        return min(min((w ^ v).bit_count() for v in vs) for vs in variants)

    now = check['measure']([rows], 10)[0]
    d = distance(rows)
    while d <= 20:
        best = None
        for r in range(1, ROWS - 1):
            for c in range(1, COLS - 1):
                if rows[r][c] != '#' or all(rows[r + a][c + b] == '#' for a, b in
                                            ((0, 1), (1, 0), (0, -1), (-1, 0))):
                    continue
                t = rows[:]
                t[r] = t[r][:c] + '.' + t[r][c + 1:]
                nd = distance(t)
                if nd > d and (best is None or nd > best[0]):
                    best = (nd, t)
        if not best:
            break
        m = trim['measured'](best[1])
        if not m or m['pushes'] != now['pushes'] or int(m['wslack']) < int(now['wslack']) or \
                int(m['share']) < 78:
            break
        rows, d, now = best[1], best[0], m
    print('closest room now %d wall cells away' % d, file=sys.stderr)
    return rows


def main():
    what, path, n, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    levels = check['read'](path)
    rows = next(r for k, _, r, _ in levels if k == n)
    if what == 'turn':
        rows = turn(rows)
    else:
        against = sys.argv[5:] or [os.path.join(here, 'tutorial.txt'),
                                   os.path.join(here, 'levels-arrows-hidden.txt')]
        others = [r for f in against for k, _, r, _ in check['read'](f)
                  if not (os.path.abspath(f) == os.path.abspath(path) and k == n)]
        rows = grow(rows, others)
    check['write'](out, [(1, [], rows, '')], [])
    print('\n'.join(r for r in rows if r.strip('#')))


if __name__ == '__main__':
    main()
