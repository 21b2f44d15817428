#!/usr/bin/env python3
"""Proves the levels of a candidate file, stores their solutions and shows the measures a
designer looks at, for a designer at work.

usage: check-candidates.py FILE [--write] [--time-limit S]

Each level is proven with `quadrillo-solve --optimal`; with --write its `solution` line in FILE
is replaced by the proven one. Then `quadrillo-levels measure FILE` runs and one line per level
shows its named fields: pushes, blocks, walk slack, block changes, touched share, reachable
cells per block, free cells at the start, between two blocks, the longest run, the closest
level by walls in this file, and per special kind the least change and each replacement's
change (`x`: unsolvable), whether the solution uses it and whether it binds hard; on arrow
levels `carried`, the pushes in which arrows carried a block on. The reading
and writing of level files here serve pull-designs.py and trim-untouched.py too.
Run from the top of the tree after building quadrillo-levels and quadrillo-solve."""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fields  # noqa: E402  the measure's named fields

ROWS, COLS = 16, 24
SOLVE = 'build/bin/quadrillo-solve'
LEVELS = 'build/bin/quadrillo-levels'
SHOWN = ('pushes', 'blocks', 'wslack', 'changes', 'share', 'perblock', 'free', 'between', 'run',
         'near', 'neardist')

# What block and what target each cell character holds.
BLOCK_ON = {'A': ('1', 'a'), 'B': ('2', 'b'), 'C': ('3', 'c'), 'D': ('1', '*'), 'E': ('2', '*'),
            'F': ('3', '*'), 'G': ('?', '*'), 'H': ('?', 'a'), 'I': ('?', 'b'), 'J': ('?', 'c'),
            'K': ('1', 'b'), 'L': ('1', 'c'), 'M': ('2', 'a'), 'N': ('2', 'c'), 'O': ('3', 'a'),
            'P': ('3', 'b')}
COMBINE = {v: k for k, v in BLOCK_ON.items()}
ARROWS = {'^': (-1, 0), 'v': (1, 0), '<': (0, -1), '>': (0, 1)}
STEP = {'u': (-1, 0), 'd': (1, 0), 'l': (0, -1), 'r': (0, 1)}


def read(path):
    """[(number, the comment lines directly above it, rows, solution)] in file order."""
    out, comments, lines = [], [], open(path).read().split('\n')
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith('level '):
            rows = lines[i + 1:i + 1 + ROWS]
            i += 1 + ROWS
            sol = ''
            if i < len(lines) and lines[i].startswith('solution'):
                sol = lines[i][len('solution'):].strip()
                i += 1
            out.append((int(line.split()[1]), comments, rows, sol))
            comments = []
            continue
        if line.startswith(';'):
            comments.append(line)
        elif not line.strip():
            comments = []  # a level's notes stand directly above it; the file's header does not
        i += 1
    return out


def header_of(path):
    """The file's opening comment: its lines before the comments of the first level."""
    out = []
    for line in open(path):
        if line.startswith('level '):
            break
        out.append(line.rstrip('\n'))
    while out and out[-1].startswith(';'):
        out.pop()
    while out and not out[-1].strip():
        out.pop()
    return out


def write(path, levels, header):
    with open(path, 'w') as f:
        f.write('\n'.join(header) + '\n' if header else '')
        for n, comments, rows, sol in levels:
            f.write('\n' + ''.join(c + '\n' for c in comments))
            f.write('level %d\n' % n + ''.join(r + '\n' for r in rows))
            f.write('solution %s\n' % sol)


def level_file(levels):
    """A temporary level source holding the boards given; the caller removes it."""
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
        for k, rows in enumerate(levels, 1):
            f.write('level %d\n%s\n' % (k, '\n'.join(rows)))
        return f.name


def solve_many(levels, limit):
    """{index: {moves, pushes, ms, solution}} of the levels proven, 100 to a file."""
    out = {}
    for at in range(0, len(levels), 100):
        name = level_file(levels[at:at + 100])
        try:
            text = subprocess.run([SOLVE, '--optimal', '--time-limit', str(limit), name],
                                  capture_output=True, text=True).stdout
        finally:
            os.unlink(name)
        for m in re.finditer(r'^level (\d+) solved moves (\d+) pushes (\d+) nodes \d+ ms (\d+)'
                             r' solution (\S*)', text, re.M):
            out[at + int(m.group(1)) - 1] = {'moves': int(m.group(2)), 'pushes': int(m.group(3)),
                                             'ms': int(m.group(4)),
                                             'solution': m.group(5).strip('-')}
    return out


def measure(levels, limit):
    """{index: the measure's fields} of the levels proven."""
    out = {}
    for at in range(0, len(levels), 100):
        name = level_file(levels[at:at + 100])
        try:
            text = subprocess.run([LEVELS, 'measure', name, '--time-limit', str(limit)],
                                  capture_output=True, text=True).stdout
        finally:
            os.unlink(name)
        for line in text.split('\n'):
            m = fields.parse_line(line)
            if m and m['status'] == 'solved':
                out[at + int(m['level']) - 1] = m
    return out


def split_cell(ch):
    if ch in BLOCK_ON:
        return BLOCK_ON[ch]
    return (ch, None) if ch in '123?' else (None, ch) if ch in 'abc*' else (None, None)


def pushed_cells(rows, sol):
    """The cells pushed blocks leave and come to rest on, in the order of the pushes (the
    solution is a proven one, so every step is allowed; arrows carry blocks on)."""
    grid = [list(r) for r in rows]
    pr, pc = next((r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == '@')
    out = []
    for ch in sol:
        d = STEP[ch]
        p = ((pr + d[0]) % ROWS, (pc + d[1]) % COLS)
        b, under = split_cell(grid[p[0]][p[1]])
        if b:
            q = ((p[0] + d[0]) % ROWS, (p[1] + d[1]) % COLS)
            while grid[q[0]][q[1]] in ARROWS:
                a = ARROWS[grid[q[0]][q[1]]]
                q = (q[0] + a[0], q[1] + a[1])
            grid[p[0]][p[1]] = under or '.'
            u = grid[q[0]][q[1]]
            grid[q[0]][q[1]] = COMBINE[(b, u)] if u in 'abc*' else b
            out += [p, q]
        pr, pc = p
    return out


def carried_pushes(rows, sol):
    """How many pushes of the solution arrows carried on (the block came to rest elsewhere
    than one step on): the arrows are used by blocks, not only by the player."""
    cells = pushed_cells(rows, sol)
    return sum(1 for p, q in zip(cells[::2], cells[1::2])
               if abs(p[0] - q[0]) % (ROWS - 1) + abs(p[1] - q[1]) % (COLS - 1) != 1)


def summary(m):
    words = ['%s=%s' % (k, m[k]) for k in SHOWN if k in m]
    for kind in fields.kinds(m):
        words += ['%s=%s' % (k, v) for k, v in m.items()
                  if k == kind or k.startswith(kind + '>') or k in (kind + '.used',
                                                                      kind + '.hard')]
    return ' '.join(words)


def main():
    args = sys.argv[1:]
    limit = 10
    if '--time-limit' in args:
        i = args.index('--time-limit')
        limit = float(args[i + 1])
        del args[i:i + 2]
    path = [a for a in args if a != '--write'][0]
    levels = read(path)
    proofs = solve_many([rows for _, _, rows, _ in levels], limit)
    for k, (n, comments, rows, sol) in enumerate(levels):
        if k in proofs:
            levels[k] = (n, comments, rows, proofs[k]['solution'])
        else:
            print('level %d not proven' % n)
    if '--write' in args:
        write(path, levels, header_of(path))
    for k, m in sorted(measure([rows for _, _, rows, _ in levels], limit).items()):
        n, _, rows, _ = levels[k]
        extra = ''
        if 'arrow' in fields.kinds(m) and k in proofs:
            extra = ' carried=%d' % carried_pushes(rows, proofs[k]['solution'])
        print('level %d %s%s' % (n, summary(m), extra))


if __name__ == '__main__':
    main()
