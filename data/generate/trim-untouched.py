#!/usr/bin/env python3
"""Turns floor that a level's proven solution never touches into wall, one cell at a time,
keeping each cut only where the proven optimum stays the same, every special kind still binds
by 4 pushes or more and is used, and the walk slack does not fall (all as `quadrillo-levels
measure` gives them); prints the level cut down and its solution.

usage: trim-untouched.py FILE N [--keep r,c ...]

The cells touched are the player's and those the pushed blocks leave and come to rest on; the
eight cells around the start and any listed with --keep (row,column from 0) stay, so the start
stays open and the room still looks drawn. Run from the top of the tree after building
quadrillo-levels and quadrillo-solve."""

import os
import runpy
import sys

here = os.path.dirname(os.path.abspath(__file__))
check = runpy.run_path(os.path.join(here, 'check-candidates.py'))
sys.path.insert(0, here)
import fields  # noqa: E402  the measure's named fields

ROWS, COLS = 16, 24


def touched(rows, sol):
    pr, pc = next((r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == '@')
    seen = {(pr, pc)}
    for ch in sol:
        d = check['STEP'][ch]
        pr, pc = (pr + d[0]) % ROWS, (pc + d[1]) % COLS
        seen.add((pr, pc))
    return seen | set(check['pushed_cells'](rows, sol))


def measured(rows):
    m = check['measure']([rows], 10).get(0)
    if not m or not all(m.get(k + '.hard') == '1' for k in fields.kinds(m)):
        return None
    return m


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
    best = check['solve_many']([rows], 10)[0]
    now = check['measure']([rows], 10)[0]
    for r in range(ROWS):
        for c in range(COLS):
            if rows[r][c] != '.' or (r, c) in keep or (r, c) in touched(rows, best['solution']):
                continue
            trial = rows[:]
            trial[r] = trial[r][:c] + '#' + trial[r][c + 1:]
            m = measured(trial)
            if not m or m['pushes'] != now['pushes'] or int(m['wslack']) < int(now['wslack']):
                continue
            rows, now = trial, m
            best = check['solve_many']([rows], 10)[0]
    print('\n'.join(rows))
    print('solution', best['solution'])


if __name__ == '__main__':
    main()
