#!/usr/bin/env python3
"""Proves and measures levels drawn by hand, for the designer at work.

    data/generate/prove-hand.py DRAFTS.txt OUT.txt [--time-limit S] [--pad] [--show]

DRAFTS.txt holds levels as small rooms: comment lines, then "level N", then the room's rows
(any width up to 24, any height up to 16; a row may be shorter than the others). Each room is
set in the middle of a 16x24 board of wall, proven best with build/bin/quadrillo-solve
--optimal and written to OUT.txt in the format of data/levels.txt with its solution, the
comments kept (with --pad only that: rooms for quadrillo-levels design). Then
`quadrillo-levels measure OUT.txt --stored` measures them, and one line per level sums up what
a designer checks before keeping it, read from its named fields: pushes, slack, walk slack,
blocks, block changes, touched share, reachable cells and cells per block, free cells before
the first push, a start between two blocks, the longest run of identical pushes, and how far
each replacement of a special kind moves the optimum (x: decides solvability).

The quick walking bound here (measure_walk: each block alone, the player walking between its
pushes, crumbling floor taken as player-only) is for the searches beside this script, which
sort thousands of placements before anything is proven.

With --show each level's line is followed by its room with the reachable cells the solution
never touches marked 'o': floor to cut (turned to wall, the level proven again).
"""
import itertools
import re
import subprocess
import sys
from collections import deque

import fields  # beside this script (and the scripts that load it), so on the path

ROWS, COLS = 16, 24
SOLVE = 'build/bin/quadrillo-solve'
LEVELS = 'build/bin/quadrillo-levels'
BLOCKS = {'1': '1', '2': '2', '3': '3', '?': '?',
          'A': '1', 'B': '2', 'C': '3', 'D': '1', 'E': '2', 'F': '3', 'G': '?', 'H': '?',
          'I': '?', 'J': '?', 'K': '1', 'L': '1', 'M': '2', 'N': '2', 'O': '3', 'P': '3'}
TARGETS = {'a': 'a', 'b': 'b', 'c': 'c', '*': '*', 'A': 'a', 'B': 'b', 'C': 'c', 'D': '*',
           'E': '*', 'F': '*', 'G': '*', 'H': 'a', 'I': 'b', 'J': 'c', 'K': 'b', 'L': 'c',
           'M': 'a', 'N': 'c', 'O': 'a', 'P': 'b'}
BLOCK_STOPS = set('#=%:+') | set(BLOCKS)
PLAYER_STOPS = set('#=+')
STEPS = {'u': (-1, 0), 'd': (1, 0), 'l': (0, -1), 'r': (0, 1)}


def option(args, name, default):
    """The integer after `name` in args, taken out of them; `default` when absent."""
    if name in args:
        i = args.index(name)
        value = int(args[i + 1])
        del args[i:i + 2]
        return value
    return default


def read_drafts(path):
    levels, comments, cur = [], [], None
    for line in open(path):
        line = line.rstrip('\n')
        if line.startswith('level '):
            cur = {'comments': comments, 'rows': []}
            comments = []
            levels.append(cur)
        elif line.strip().startswith(';') or not line.strip():
            if cur is not None and cur['rows'] and line.strip().startswith(';'):
                cur = None
            if line.strip().startswith(';'):
                comments.append(line)
        elif line.startswith('solution'):
            continue
        elif cur is not None:
            cur['rows'].append(line)
    return levels


def pad(rows):
    width = max(len(r) for r in rows)
    rows = [r.ljust(width, '#') for r in rows]
    top = (ROWS - len(rows)) // 2
    left = (COLS - width) // 2
    board = ['#' * COLS] * top
    board += ['#' * left + r + '#' * (COLS - left - width) for r in rows]
    board += ['#' * COLS] * (ROWS - len(board))
    assert len(board) == ROWS and all(len(r) == COLS for r in board), rows
    return board


def fits(block, target):
    return block == '?' or target == '*' or target == block.translate(str.maketrans('123', 'abc'))


def walk_cost(board, start, block, targets):
    """Fewest pushes for one block alone to each target, the player walking."""
    def free_player(p):
        return board[p[0]][p[1]] not in PLAYER_STOPS

    def free_block(p):
        ch = board[p[0]][p[1]]
        return ch not in '#=%:+'

    best = {}
    dq = deque([(0, block, start)])
    seen = {}
    while dq:
        cost, b, p = dq.popleft()
        if seen.get((b, p), 1 << 30) <= cost:
            continue
        seen[(b, p)] = cost
        if b not in best:
            best[b] = cost
        for dr, dc in STEPS.values():
            q = (p[0] + dr, p[1] + dc)
            if not free_player(q):
                continue
            if q == b:
                nb = (b[0] + dr, b[1] + dc)
                if free_block(nb):
                    dq.append((cost + 1, nb, q))
            else:
                dq.appendleft((cost, b, q))
    return {t: best.get(t) for t in targets}


def measure_walk(board):
    start, blocks, targets = None, [], []
    clean = [list(r) for r in board]
    for r in range(ROWS):
        for c in range(COLS):
            ch = board[r][c]
            if ch == '@':
                start = (r, c)
                clean[r][c] = '.'
            if ch in BLOCKS:
                blocks.append(((r, c), BLOCKS[ch]))
                clean[r][c] = TARGETS.get(ch, '.')
            if ch in TARGETS:
                targets.append(((r, c), TARGETS[ch]))
    clean = [''.join(r) for r in clean]
    costs = [walk_cost(clean, start, b, [t for t, _ in targets]) for b, _ in blocks]
    best = None
    for perm in itertools.permutations(range(len(targets)), len(blocks)):
        total = 0
        for i, j in enumerate(perm):
            c = costs[i][targets[j][0]]
            if c is None or not fits(blocks[i][1], targets[j][1]):
                total = None
                break
            total += c
        if total is not None and (best is None or total < best):
            best = total
    return best, start, blocks


def replay(board, start, solution):
    """Pushes as (block id, direction); the player's cells and block cells touched."""
    grid = [list(r) for r in board]
    ids = {}
    for r in range(ROWS):
        for c in range(COLS):
            if grid[r][c] in BLOCKS:
                ids[(r, c)] = len(ids)
    p = start
    pushes = []
    touched = {start}
    for s in solution:
        dr, dc = STEPS[s]
        q = (p[0] + dr, p[1] + dc)
        if q in ids:
            n = (q[0] + dr, q[1] + dc)
            pushes.append((ids[q], s))
            ids[n] = ids.pop(q)
            touched.add(n)
        if grid[p[0]][p[1]] == '%':
            grid[p[0]][p[1]] = '#'
        p = q
        touched.add(p)
    return pushes, touched


def untouched_map(board, start, touched):
    """The board's rows with the reachable cells the solution never touches marked 'o'."""
    seen, todo = {start}, [start]
    while todo:
        p = todo.pop()
        for dr, dc in STEPS.values():
            q = (p[0] + dr, p[1] + dc)
            if q not in seen and board[q[0]][q[1]] not in PLAYER_STOPS:
                seen.add(q)
                todo.append(q)
    rows = [list(r) for r in board]
    for r, c in seen - touched:
        rows[r][c] = 'o'
    return [''.join(r) for r in rows if set(r) != {'#'}]


def free_around(board, start):
    seen, todo = {start}, [start]
    while todo:
        p = todo.pop()
        for dr, dc in STEPS.values():
            q = (p[0] + dr, p[1] + dc)
            ch = board[q[0]][q[1]]
            if q in seen or ch in PLAYER_STOPS or ch in BLOCKS:
                continue
            seen.add(q)
            todo.append(q)
    return len(seen) - 1


def main():
    args = sys.argv[1:]
    limit = '10'
    if '--time-limit' in args:
        i = args.index('--time-limit')
        limit = args[i + 1]
        del args[i:i + 2]
    show = '--show' in args
    if show:
        args.remove('--show')
    pad_only = '--pad' in args
    if pad_only:
        args.remove('--pad')
    drafts, out = args
    levels = read_drafts(drafts)
    text = []
    boards = []
    for n, lev in enumerate(levels, 1):
        board = pad(lev['rows'])
        boards.append(board)
        text.append('\n'.join(lev['comments']) + ('\n' if lev['comments'] else '') +
                    'level %d\n%s\n' % (n, '\n'.join(board)))
    open(out, 'w').write('\n'.join(text))
    if pad_only:
        return
    solutions = {}
    for n in range(1, len(levels) + 1):
        r = subprocess.run([SOLVE, '--optimal', '--time-limit', limit, out, str(n)],
                           capture_output=True, text=True)
        m = re.search(r'solution (\w+)', r.stdout)
        solutions[n] = m.group(1) if m else None
        if not m:
            print('level %d: %s' % (n, r.stdout.strip() or r.stderr.strip()))
    text = []
    for n, lev in enumerate(levels, 1):
        t = '\n'.join(lev['comments']) + ('\n' if lev['comments'] else '')
        t += 'level %d\n%s\n' % (n, '\n'.join(boards[n - 1]))
        if solutions[n]:
            t += 'solution %s\n' % solutions[n]
        text.append(t)
    open(out, 'w').write('\n'.join(text))
    # The level tool's measures, read by name; the stored solutions are the proofs just made.
    rep = subprocess.run([LEVELS, 'measure', out, '--stored', '--time-limit', limit],
                         capture_output=True, text=True).stdout
    measured = {}
    for line in rep.splitlines():
        f = fields.parse_line(line.strip())
        if f:
            measured[int(f['level'])] = f
    for n in range(1, len(levels) + 1):
        f = measured.get(n)
        if not solutions[n] or not f or f.get('status') != 'solved':
            continue
        binds = ', '.join('%s %s' % (k, v) for k, v in f.items() if '>' in k)
        print('L%-2d pushes %s slack %s wslack %s blocks %s changes %s share %s%% reach %s '
              'perblock %s free %s %srun %s | %s' % (
                  n, f['pushes'], f['slack'], f['wslack'], f['blocks'], f['changes'],
                  f['share'], f['reach'], f['perblock'], f['free'],
                  'BETWEEN ' if f['between'] == '1' else '', f['run'], binds))
        if show:
            board = boards[n - 1]
            start = [(r, c) for r in range(ROWS) for c in range(COLS) if board[r][c] == '@'][0]
            touched = replay(board, start, solutions[n])[1]
            print('\n'.join('    ' + r for r in untouched_map(board, start, touched)))


if __name__ == '__main__':
    main()
