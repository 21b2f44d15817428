#!/usr/bin/env python3
"""Adds one block and one target to a drawn level where they make it deepest.

    data/generate/add-block.py LEVELS.txt N OUT.txt [--keep K] [--quick M]

Every pair of plain floor cells of level N gets a block ('1') and a target ('a'); each copy is
measured by `quadrillo-levels measure` (run from the top of the tree after building it) and
the K best are written to OUT.txt as levels 1..K: every special kind binding hard and used, the
start not boxed in nor between two blocks, no run of 8 identical pushes, then the most walk
slack, then the most pushes. Its output goes to check-candidates.py like any drawn level.

With --quick M every copy is first proven with `quadrillo-solve --optimal` (a short time limit
each) and only the M with the most pushes are measured: minutes instead of tens of minutes on a
room of 50 cells or more, at the cost of passing over shallow copies with much walk slack.
"""
import os
import subprocess
import sys
import tempfile

import fields  # beside this script, so on the path when it runs

LEVELS = 'build/bin/quadrillo-levels'
SOLVE = 'build/bin/quadrillo-solve'


def read_level(path, n):
    lines = open(path).read().split('\n')
    at = [k for k, line in enumerate(lines) if line.strip() == 'level %d' % n]
    if not at:
        sys.exit('%s: no level %d' % (path, n))
    return [list(row) for row in lines[at[0] + 1:at[0] + 17]]


def good(f):
    if f.get('status') != 'solved' or f.get('idle', '0') != '0':
        return False
    if int(f.get('free', 0)) < 4 or f.get('between') != '0' or int(f.get('run', 99)) >= 8:
        return False
    kinds = [k for k in fields.kinds(f) if k != 'plain']
    return bool(kinds) and all(f.get(k + '.hard') == '1' and f.get(k + '.used') != '0' for k in kinds)


def write_chunk(name, chunk):
    with open(name, 'w') as f:
        for j, g in enumerate(chunk):
            f.write('level %d\n%s\n\n' % (j + 1, '\n'.join(''.join(r) for r in g)))


def deepest(copies, count, tmp):
    """The `count` copies with the most proven pushes (unsolved ones left out)."""
    proven = []
    name = os.path.join(tmp, 'q.txt')
    for k in range(0, len(copies), 100):
        chunk = copies[k:k + 100]
        write_chunk(name, chunk)
        run = subprocess.run([SOLVE, '--optimal', '--time-limit', '0.4', name],
                             capture_output=True, text=True)
        for line in run.stdout.splitlines():
            f = line.split()  # level N solved moves M pushes P ...
            if len(f) > 6 and f[2] == 'solved':
                proven.append((int(f[6]), k + int(f[1]) - 1))
    proven.sort(key=lambda p: -p[0])
    return [copies[i] for _, i in proven[:count]]


def option(args, flag, default):
    if flag not in args:
        return default
    i = args.index(flag)
    value = int(args[i + 1])
    del args[i:i + 2]
    return value


def main():
    args = sys.argv[1:]
    keep = option(args, '--keep', 3)
    quick = option(args, '--quick', 0)
    if len(args) != 3:
        sys.exit(__doc__)
    src, n, out = args[0], int(args[1]), args[2]
    board = read_level(src, n)
    floor = [(r, c) for r in range(16) for c in range(24) if board[r][c] == '.']
    copies = []
    for b in floor:
        for t in floor:
            if b != t:
                g = [row[:] for row in board]
                g[b[0]][b[1]] = '1'
                g[t[0]][t[1]] = 'a'
                copies.append(g)
    scored = []
    total = len(copies)
    with tempfile.TemporaryDirectory() as tmp:
        if quick:
            copies = deepest(copies, quick, tmp)
        for k in range(0, len(copies), 100):
            chunk = copies[k:k + 100]
            name = os.path.join(tmp, 'c.txt')
            write_chunk(name, chunk)
            run = subprocess.run([LEVELS, 'measure', name], capture_output=True, text=True)
            for line in run.stdout.splitlines():
                f = fields.parse_line(line)
                if f and good(f):
                    scored.append(((int(f['wslack']), int(f['pushes']), int(f['share'])),
                                   chunk[int(f['level']) - 1]))
    scored.sort(key=lambda s: s[0], reverse=True)
    with open(out, 'w') as f:
        for j, (score, g) in enumerate(scored[:keep]):
            f.write('; walk slack %d, pushes %d, touched %d %%\n' % score)
            f.write('level %d\n%s\n\n' % (j + 1, '\n'.join(''.join(r) for r in g)))
    print('%d copies, %d measured, %d good, best %s' % (total, len(copies), len(scored),
                                           scored[0][0] if scored else '-'))


if __name__ == '__main__':
    main()
