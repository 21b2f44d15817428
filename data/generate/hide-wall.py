#!/usr/bin/env python3
"""Lays one hidden wall beside the start of each level in a file, where it changes the plan:
every floor cell within two steps of the start (the player meets it at once) is tried, and the
level kept where the hidden wall binds by 4 pushes or more and the walk slack is highest.

usage: hide-wall.py IN.txt OUT.txt [--reach 2]

IN.txt holds levels without hidden walls (designs from pull-designs.py, say); OUT.txt gets, for
each level where some cell works, the best such level with its measure line above it.
Run from the top of the tree after building quadrillo-levels and quadrillo-solve."""

import os
import runpy
import sys

here = os.path.dirname(os.path.abspath(__file__))
check = runpy.run_path(os.path.join(here, 'check-candidates.py'))
ROWS, COLS = 16, 24


def main():
    a = sys.argv[1:]
    near = 2
    if '--reach' in a:
        i = a.index('--reach')
        near = int(a[i + 1])
        del a[i:i + 2]
    levels = check['read'](a[0])
    trials, owner = [], []
    for k, (_, _, rows, _) in enumerate(levels):
        pr, pc = next((r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == '@')
        for r in range(ROWS):
            for c in range(COLS):
                if rows[r][c] == '.' and 0 < abs(r - pr) + abs(c - pc) <= near:
                    t = rows[:]
                    t[r] = t[r][:c] + '+' + t[r][c + 1:]
                    trials.append(t)
                    owner.append(k)
    got = check['measure'](trials, 5)
    best = {}
    for i, m in got.items():
        if m.get('hidden.hard') != '1' or m['idle'] != '0':
            continue
        key = (int(m['wslack']), int(m['pushes']))
        if owner[i] not in best or key > best[owner[i]][0]:
            best[owner[i]] = (key, i, m)
    out = []
    for k in sorted(best):
        _, i, m = best[k]
        line = '; ' + check['summary'](m)
        out.append((len(out) + 1, [line], trials[i], ''))
        print(line)
    check['write'](a[1], out, [])


if __name__ == '__main__':
    main()
