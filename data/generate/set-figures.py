#!/usr/bin/env python3
"""The figures of a level set by ten, for data/generate/README.md: medians of pushes, walk slack,
block changes, touched share and reachable cells per block, and the levels on which each
mechanic binds hard. Reads `quadrillo-levels report FILE --machine` (or measure) output.

usage: quadrillo-levels report data/levels.txt --machine --jobs 2 | set-figures.py"""

import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fields  # noqa: E402


def main():
    levels = {int(f['level']): f for f in map(fields.parse_line, sys.stdin) if f}
    solved = {n: f for n, f in levels.items() if f['status'] == 'solved'}
    print('| levels | pushes | walk slack | block changes | touched % | reach per block |')
    print('|---|---|---|---|---|---|')
    for g in range(1, 101, 10):
        group = [f for n, f in solved.items() if g <= n < g + 10]
        if not group:
            continue
        med = [statistics.median(float(f[k]) for f in group)
               for k in ('pushes', 'wslack', 'changes', 'share', 'perblock')]
        print('| %d-%d | %g | %g | %g | %g | %.1f |' % ((g, g + 9) + tuple(med)))
    hard, on, built = {}, {}, {}
    for f in solved.values():
        built[f['built']] = built.get(f['built'], 0) + 1
        for k in fields.kinds(f):
            if k == 'wrap' and f.get('wrap.used') != '1':
                continue
            on[k] = on.get(k, 0) + 1
            hard[k] = hard.get(k, 0) + (f.get(k + '.hard') == '1')
    print()
    print('| mechanic | on levels | binds hard on | built on |')
    print('|---|---|---|---|')
    for k in ('arrow', 'crumbling', 'player-only', 'hidden', 'wrap', 'colours', 'any-block',
              'any-target', 'plain'):
        print('| %s | %d | %d | %d |' % (k, on.get(k, 0), hard.get(k, 0), built.get(k, 0)))


if __name__ == '__main__':
    main()
