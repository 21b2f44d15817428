#!/usr/bin/env python3
"""Tries every way of moving one block, or one target, of a level to another plain floor cell
and keeps the neighbours that are deeper: more pushes and at least as much walk slack. Run
from the top of the tree after building build/bin/quadrillo-solve:

    data/generate/nudge-search.py LEVELS.txt N OUT.txt [--min-pushes N] [--keep N]
        [--rounds N]

LEVELS.txt is a file that prove-hand.py reads (drafts or full boards); N the level to start
from. Each round takes the best neighbour found so far and nudges again. The kept levels go to
OUT.txt as drafts for prove-hand.py, which measures how much each special kind binds (a nudge
may loosen it).
"""
import os
import runpy
import subprocess
import sys
import tempfile
import types

here = os.path.dirname(os.path.abspath(__file__))
# prove-hand.py's readers and provers, loaded by path (its name has a hyphen).
prove = types.SimpleNamespace(**runpy.run_path(os.path.join(here, 'prove-hand.py')))


def neighbours(level):
    cells = [(r, c) for r in range(prove.ROWS) for c in range(prove.COLS)]
    floor = [p for p in cells if level[p[0]][p[1]] == '.']
    movable = [p for p in cells if level[p[0]][p[1]] in '1a']
    for r, c in movable:
        for fr, fc in floor:
            g = [list(row) for row in level]
            g[fr][fc], g[r][c] = g[r][c], '.'
            yield [''.join(row) for row in g]


def prove_all(levels):
    """The levels proven (a level source holds at most 100), with walk slack and pushes."""
    found = []
    for first in range(0, len(levels), 100):
        found += prove_some(levels[first:first + 100])
    return found


def prove_some(levels):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
        for i, g in enumerate(levels):
            f.write('level %d\n%s\n\n' % (i + 1, '\n'.join(g)))
        name = f.name
    res = subprocess.run([prove.SOLVE, '--optimal', '--time-limit', '0.3', name],
                         capture_output=True, text=True)
    os.unlink(name)
    found = []
    for line in res.stdout.splitlines():
        f = line.split()
        if len(f) > 6 and f[2] == 'solved':
            level = levels[int(f[1]) - 1]
            bound, start, _ = prove.measure_walk(level)
            if bound is None or prove.free_around(level, start) < 4:
                continue
            found.append((int(f[6]) - bound, int(f[6]), level))
    return found


def main():
    args = sys.argv[1:]
    min_pushes = prove.option(args, '--min-pushes', 20)
    keep = prove.option(args, '--keep', 4)
    rounds = prove.option(args, '--rounds', 2)
    source, number, out = args
    level = prove.pad(prove.read_drafts(source)[int(number) - 1]['rows'])
    base = prove_all([level])[0]
    best = [base]
    kept = {}
    for _ in range(rounds):
        slack0, pushes0, current = best[0]
        found = [x for x in prove_all(list(neighbours(current)))
                 if x[0] >= slack0 and x[1] > pushes0]
        found.sort(key=lambda x: (-x[1], -x[0]))
        if not found:
            break
        for slack, pushes, lv in found[:keep]:
            kept[tuple(lv)] = (slack, pushes)
        best = found
        sys.stderr.write('round: %d deeper neighbours, best pushes %d slack %d\n' %
                         (len(found), found[0][1], found[0][0]))
        if best[0][1] >= min_pushes + 6:
            break
    ranked = sorted(kept.items(), key=lambda kv: (-(kv[1][1] >= min_pushes), -kv[1][0],
                                                  -kv[1][1]))[:keep]
    with open(out, 'w') as f:
        for i, (lv, (slack, pushes)) in enumerate(ranked, 1):
            f.write('; nudged: pushes %d walk slack %d\nlevel %d\n%s\n\n' %
                    (pushes, slack, i, '\n'.join(lv)))


if __name__ == '__main__':
    main()
