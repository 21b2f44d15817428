#!/usr/bin/env python3
"""Walls up just enough of a level's untouched floor to set its room apart from the others.

usage: trim-apart.py FILE N OUT.txt AGAINST.txt...

`quadrillo-levels trim` cuts all the floor a level's proven solution never touches; that may
leave a room that lies within 20 wall cells of another (small dense rooms look alike). Here the
plain floor cells of level N that the solution never touches (the start's neighbours kept) are
walled up in every combination, fewest cells first (at most 4096 combinations), each copy
compared with the rooms of the AGAINST files by `quadrillo-levels pairs` (mirrors and wrap
shifts counted), and the first copy that stands more than 20 wall cells from all of them and
keeps its proven pushes, its walk slack and every kind binding hard is written to OUT.txt with
its solution. Run from the top of the tree after building quadrillo-levels and quadrillo-solve.
"""

import itertools
import os
import runpy
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
check = runpy.run_path(os.path.join(here, 'check-candidates.py'))
trim = runpy.run_path(os.path.join(here, 'trim-untouched.py'))
LEVELS = 'build/bin/quadrillo-levels'
ROWS, COLS = 16, 24
MostCopies = 4096


def copies_of(rows, cells):
    """Every copy of rows with a combination of cells walled up, fewest cells first."""
    out = []
    for k in range(len(cells) + 1):
        for sub in itertools.combinations(cells, k):
            g = [list(r) for r in rows]
            for r, c in sub:
                g[r][c] = '#'
            out.append([''.join(r) for r in g])
            if len(out) >= MostCopies:
                return out
    return out


def apart(copies, against, tmp):
    """Indices of the copies whose rooms stand apart from every room of the against files."""
    name = os.path.join(tmp, 'copies.txt')
    found = []
    for first in range(0, len(copies), 100):  # a level source holds at most 100 levels
        chunk = copies[first:first + 100]
        with open(name, 'w') as f:
            for j, g in enumerate(chunk):
                f.write('level %d\n%s\n\n' % (j + 1, '\n'.join(g)))
        run = subprocess.run([LEVELS, 'pairs', name] + against, capture_output=True, text=True)
        close = set()
        for line in run.stdout.splitlines():
            f = dict(x.split('=', 1) for x in line.split() if '=' in x)
            if f.get('file') == name and not f.get('other', '').startswith(name + ':'):
                close.add(int(f['level']))
        found += [first + j for j in range(len(chunk)) if j + 1 not in close]
    return found


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    path, n, out, against = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    rows = next(r for k, _, r, _ in check['read'](path) if k == n)
    proof = check['solve_many']([rows], 10)[0]
    now = check['measure']([rows], 10)[0]
    pr, pc = next((r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == '@')
    near_start = {(pr + dr, pc + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1)}
    used = trim['touched'](rows, proof['solution'])
    cells = [(r, c) for r in range(ROWS) for c in range(COLS)
             if rows[r][c] == '.' and (r, c) not in used and (r, c) not in near_start]
    copies = copies_of(rows, cells)
    with tempfile.TemporaryDirectory() as tmp:
        for i in apart(copies, against, tmp):
            m = trim['measured'](copies[i])
            if m and m['pushes'] == now['pushes'] and int(m['wslack']) >= int(now['wslack']):
                walled = sum(a != b for x, y in zip(rows, copies[i]) for a, b in zip(x, y))
                print('%d of %d untouched cells walled up' % (walled, len(cells)),
                      file=sys.stderr)
                sol = check['solve_many']([copies[i]], 10)[0]['solution']
                check['write'](out, [(1, [], copies[i], sol)], [])
                print('\n'.join(r for r in copies[i] if r.strip('#')))
                return
    sys.exit('no copy of level %d stands apart' % n)


if __name__ == '__main__':
    main()
