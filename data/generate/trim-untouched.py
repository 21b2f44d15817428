#!/usr/bin/env python3
"""Turns floor that a level's proven solution never touches into wall, one cell at a time,
keeping each cut only where the proven optimum stays the same, every special kind still moves
the optimum by 4 pushes or more (or keeps the level unsolvable) when replaced, and the walk
slack does not fall; prints the level cut down and its solution.

usage: trim-untouched.py FILE N [--keep r,c ...]

The cells touched are the player's and those the pushed blocks leave and come to rest on; the
eight cells around the start and any listed with --keep (row,column from 0) stay, so the start
stays open and the room still looks drawn. Run from the top of the tree after building
quadrillo-solve."""

import os
import runpy
import sys

check = runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                    'check-candidates.py'))
ROWS, COLS = 16, 24
# each special kind and what it is replaced by when its binding is measured
REPLACE = [('^v<>', '.'), ('^v<>', '#'), ('+', '.')]


def touched(rows, sol):
    pr, pc = next((r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == '@')
    seen = {(pr, pc)}
    for ch in sol:
        d = check['STEP'][ch]
        pr, pc = (pr + d[0]) % ROWS, (pc + d[1]) % COLS
        seen.add((pr, pc))
    return seen | set(check['pushed_cells'](rows, sol))


def binding_holds(rows, pushes):
    copies = [[''.join(to if ch in frm else ch for ch in row) for row in rows]
              for frm, to in REPLACE if any(ch in frm for row in rows for ch in row)]
    got = check['solve_many'](copies, 10)
    return all(i not in got or abs(got[i]['pushes'] - pushes) >= 4 for i in range(len(copies)))


def main():
    a = sys.argv[1:]
    keep = set()
    if '--keep' in a:
        i = a.index('--keep')
        keep = {tuple(map(int, x.split(','))) for x in a[i + 1:]}
        a = a[:i]
    rows = next(r for n, _, r, _ in check['read'](a[0]) if n == int(a[1]))
    pr, pc = next((r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == '@')
    keep |= {((pr + dr) % ROWS, (pc + dc) % COLS) for dr in (-1, 0, 1) for dc in (-1, 0, 1)}
    best = check['solve'](rows, 10)
    walk = check['walk_bound'](rows, 10)
    for r in range(ROWS):
        for c in range(COLS):
            if rows[r][c] != '.' or (r, c) in keep or (r, c) in touched(rows, best['solution']):
                continue
            trial = rows[:]
            trial[r] = trial[r][:c] + '#' + trial[r][c + 1:]
            s = check['solve'](trial, 10)
            if not s or s['pushes'] != best['pushes'] or not binding_holds(trial, s['pushes']):
                continue
            w = check['walk_bound'](trial, 10)
            if w is None or walk is None or w > walk:
                continue
            rows, best = trial, s
    print('\n'.join(rows))
    print('solution', best['solution'])


if __name__ == '__main__':
    main()
