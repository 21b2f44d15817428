#!/usr/bin/env python3
"""Proves and measures the levels of a candidate file one by one, for a designer at work.

usage: check-candidates.py FILE [N...] [--write] [--time-limit S]

For each level (every level of FILE, or the numbers given) it prints one line of named fields:
  pushes, moves    the proven optimum (quadrillo-solve --optimal)
  slack            the old slack (pushes minus the solver's bound, quadrillo-levels measure)
  wslack           pushes minus the walking bound: each block alone on the board with one
                   fitting target, the player starting at the level's start and walking
                   between the pushes, solved with --optimal; the best assignment of blocks to
                   targets. Never larger than the walk slack measured with the player anywhere
  changes          how often the solution switches block
  reach, perblock  reachable cells, and those per block
  touched          the share of reachable cells the solution touches (quadrillo-levels measure)
  free             free cells among the eight around the start, blocks counting as walls
  between          1 when the player starts between two blocks on one row
  run              the longest run of identical pushes (one block, one direction)
  carried          pushes in which arrows carried the block on
  bind             per special kind and replacement: the change of the optimum in pushes,
                   or 'x' where the copy is unsolvable (quadrillo-levels report --details)
With --write the proven solutions are written into FILE (each level's `solution` line).
Run from the top of the tree after building quadrillo-levels and quadrillo-solve."""

import itertools
import os
import re
import subprocess
import sys
import tempfile

ROWS, COLS = 16, 24
SOLVE = 'build/bin/quadrillo-solve'
LEVELS = 'build/bin/quadrillo-levels'

# Cell characters: what block and what target each holds.
BLOCK_ON = {'A': ('1', 'a'), 'B': ('2', 'b'), 'C': ('3', 'c'), 'D': ('1', '*'), 'E': ('2', '*'),
            'F': ('3', '*'), 'G': ('?', '*'), 'H': ('?', 'a'), 'I': ('?', 'b'), 'J': ('?', 'c'),
            'K': ('1', 'b'), 'L': ('1', 'c'), 'M': ('2', 'a'), 'N': ('2', 'c'), 'O': ('3', 'a'),
            'P': ('3', 'b')}
BLOCKS, TARGETS = '123?', 'abc*'
COMBINE = {v: k for k, v in BLOCK_ON.items()}
ARROWS = {'^': (-1, 0), 'v': (1, 0), '<': (0, -1), '>': (0, 1)}
BARRING = {(-1, 0): 'v', (1, 0): '^', (0, -1): '>', (0, 1): '<'}
STEP = {'u': (-1, 0), 'd': (1, 0), 'l': (0, -1), 'r': (0, 1)}


def fits(block, target):
    return block == '?' or target == '*' or 'abc'.index(target) == '123'.index(block)


def read(path):
    """[(number, comments, rows, solution)] in file order."""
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
            if comments and not out:
                pass
        i += 1
    return out


def write(path, levels, header):
    with open(path, 'w') as f:
        f.write('\n'.join(header) + '\n' if header else '')
        for n, comments, rows, sol in levels:
            f.write('\n' + ''.join(c + '\n' for c in comments))
            f.write('level %d\n' % n + ''.join(r + '\n' for r in rows))
            f.write('solution %s\n' % sol)


def header_of(path):
    out = []
    for line in open(path):
        if line.startswith('level '):
            break
        out.append(line.rstrip('\n'))
    # the comments directly above the first level belong to it
    while out and out[-1].startswith(';'):
        out.pop()
    while out and not out[-1].strip():
        out.pop()
    return out


def solve_many(levels, limit):
    """{index: {moves, pushes, ms, solution}} of the levels proven, 100 to a file."""
    out = {}
    for at in range(0, len(levels), 100):
        with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
            for k, rows in enumerate(levels[at:at + 100], 1):
                f.write('level %d\n%s\n' % (k, '\n'.join(rows)))
            name = f.name
        try:
            text = subprocess.run([SOLVE, '--optimal', '--time-limit', str(limit), name],
                                  capture_output=True, text=True).stdout
        finally:
            os.unlink(name)
        for m in re.finditer(r'^level (\d+) solved moves (\d+) pushes (\d+) nodes \d+ ms (\d+)'
                             r' solution (\S*)', text, re.M):
            out[at + int(m.group(1)) - 1] = {'moves': int(m.group(2)), 'pushes': int(m.group(3)),
                                             'ms': int(m.group(4)), 'solution': m.group(5)}
    return out


def solve(rows, limit):
    return solve_many([rows], limit).get(0)


def split_cell(ch):
    if ch in BLOCK_ON:
        return BLOCK_ON[ch]
    if ch in BLOCKS:
        return ch, None
    if ch in TARGETS:
        return None, ch
    return None, None


def walk_bound(rows, limit):
    """Each block alone with one fitting target, the player walking; best assignment."""
    blocks, targets = [], []
    for r in range(ROWS):
        for c in range(COLS):
            b, t = split_cell(rows[r][c])
            if b:
                blocks.append((r, c, b))
            if t:
                targets.append((r, c, t))
    bare = [list(row) for row in rows]
    for r in range(ROWS):
        for c in range(COLS):
            b, t = split_cell(rows[r][c])
            if b or t:
                bare[r][c] = '.'
    cost = {}
    for i, (br, bc, b) in enumerate(blocks):
        for j, (tr, tc, t) in enumerate(targets):
            if not fits(b, t):
                continue
            grid = [row[:] for row in bare]
            grid[tr][tc] = t
            grid[br][bc] = COMBINE[(b, t)] if (br, bc) == (tr, tc) else b
            s = solve([''.join(row) for row in grid], limit)
            if s:
                cost[i, j] = s['pushes']
    best = None
    for perm in itertools.permutations(range(len(targets)), len(blocks)):
        if all((i, j) in cost for i, j in enumerate(perm)):
            total = sum(cost[i, j] for i, j in enumerate(perm))
            best = total if best is None or total < best else best
    return best


def replay(rows, sol):
    """Pushes as (block id, direction) in order, following the game's rules."""
    grid = [list(r) for r in rows]
    ids = {}
    pr = pc = 0
    for r in range(ROWS):
        for c in range(COLS):
            if grid[r][c] == '@':
                pr, pc, grid[r][c] = r, c, '.'
            if split_cell(grid[r][c])[0]:
                ids[r, c] = len(ids)
    pushes = []
    for ch in sol:
        d = STEP[ch]
        p = ((pr + d[0]) % ROWS, (pc + d[1]) % COLS)
        if grid[p[0]][p[1]] == BARRING[d] or grid[pr][pc] == BARRING[d]:
            raise ValueError('refused step')
        b, under = split_cell(grid[p[0]][p[1]])
        if grid[p[0]][p[1]] in '#=+':
            raise ValueError('walked into a wall')
        if b:
            q = ((p[0] + d[0]) % ROWS, (p[1] + d[1]) % COLS)
            while True:
                u = grid[q[0]][q[1]]
                if u == BARRING[d] or u in '#=+%:' or split_cell(u)[0]:
                    raise ValueError('refused push')
                if u in ARROWS:
                    a = ARROWS[u]
                    q = (q[0] + a[0], q[1] + a[1])
                    if not (0 <= q[0] < ROWS and 0 <= q[1] < COLS):
                        raise ValueError('refused push')
                    continue
                break
            grid[p[0]][p[1]] = under or '.'
            u = grid[q[0]][q[1]]
            grid[q[0]][q[1]] = COMBINE[(b, u)] if u in TARGETS else b
            bid = ids.pop(p)
            ids[q] = bid
            pushes.append((bid, ch))
        if grid[pr][pc] == '%':
            grid[pr][pc] = '#'
        pr, pc = p
    return pushes


def pushed_cells(rows, sol, carried=None):
    """The cells pushed blocks leave and come to rest on, in the order of the pushes; with a
    list as carried, the cells where blocks that arrows carried on came to rest go into it."""
    grid = [list(r) for r in rows]
    pr, pc = next((r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == '@')
    grid[pr][pc] = '.'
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
            grid[q[0]][q[1]] = COMBINE[(b, u)] if u in TARGETS else b
            out += [p, q]
            if carried is not None and q != ((p[0] + d[0]) % ROWS, (p[1] + d[1]) % COLS):
                carried.append(q)
        pr, pc = p
    return out


def start_facts(rows):
    pr, pc = next((r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == '@')
    free = 0
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if dr or dc:
                ch = rows[(pr + dr) % ROWS][(pc + dc) % COLS]
                free += ch not in '#=+' and not split_cell(ch)[0]
    left, right = rows[pr][(pc - 1) % COLS], rows[pr][(pc + 1) % COLS]
    between = int(bool(split_cell(left)[0]) and bool(split_cell(right)[0]))
    return free, between


def binds(rows, limit):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
        f.write('level 1\n' + ''.join(r + '\n' for r in rows))
        name = f.name
    try:
        out = subprocess.run([LEVELS, 'report', name, '--details', '--time-limit', str(limit)],
                             capture_output=True, text=True).stdout
    finally:
        os.unlink(name)
    return out


def main():
    args = sys.argv[1:]
    do_write = '--write' in args
    limit = 10
    if '--time-limit' in args:
        limit = float(args[args.index('--time-limit') + 1])
        del args[args.index('--time-limit'):args.index('--time-limit') + 2]
    args = [a for a in args if a != '--write']
    path, wanted = args[0], {int(a) for a in args[1:]}
    levels = read(path)
    header = header_of(path)
    for k, (n, comments, rows, sol) in enumerate(levels):
        if wanted and n not in wanted:
            continue
        s = solve(rows, limit)
        if not s:
            print('level %d unsolved' % n, flush=True)
            continue
        levels[k] = (n, comments, rows, s['solution'])
        report = binds(rows, limit)
        m = re.search(r'^\s+1\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+\d+\s+\S+\s+(\d+)\s+(-?\d+)\s+\S+\s+\S+'
                      r'\s+(\d+)\s+(\d+)%/(\d+)', report, re.M)
        blocks, changes, slack, idle = int(m.group(3)), int(m.group(4)), int(m.group(6)), int(m.group(7))
        touched, reach = int(m.group(8)), int(m.group(9))
        bind = []
        for kind, repl, rest in re.findall(r'^\s+(\S+)>(\S+) \S+: (.*)$', report, re.M):
            if 'unsolvable' in rest or 'pushes' not in rest:
                bind.append('%s>%s:%s' % (kind, repl, 'x' if 'unsolvable' in rest else '?'))
            else:
                p = int(re.search(r'pushes (\d+)', rest).group(1))
                bind.append('%s>%s:%+d' % (kind, repl, p - s['pushes']))
        wb = walk_bound(rows, limit)
        pushes = replay(rows, s['solution'])
        run = best = 0
        for i, p in enumerate(pushes):
            run = run + 1 if i and pushes[i - 1] == p else 1
            best = max(best, run)
        free, between = start_facts(rows)
        carried = []
        pushed_cells(rows, s['solution'], carried)
        print('level %d pushes %d moves %d blocks %d slack %d wslack %s changes %d idle %d '
              'reach %d perblock %.1f touched %d free %d between %d run %d carried %d ms %d bind %s' % (
                  n, s['pushes'], s['moves'], blocks, slack,
                  '-' if wb is None else s['pushes'] - wb, changes, idle, reach,
                  reach / max(blocks, 1), touched, free, between, best, len(carried), s['ms'],
                  ','.join(bind) or '-'), flush=True)
    if do_write:
        write(path, levels, header)


if __name__ == '__main__':
    main()
