#!/usr/bin/env python3
"""Small aids for drawing levels by hand, beside prove-hand.py:

    hand-tools.py cut SHOWN.txt N... > DRAFTS.txt
        the rooms of levels N from the output of `prove-hand.py --show`, with the cells the
        solution never touched ('o') turned to wall: drafts to prove again.
    hand-tools.py story FILE N
        the room with its blocks lettered in reading order and the proven solution as pushes
        (block, direction, count), with the special cells the player stepped on.
    hand-tools.py play FILE N [MOVES]
        plays MOVES (u d l r) from level N's start by the game's rules for walls, blocks,
        targets, crumbling and player-only floor (enclosed rooms: no wrap, no arrows) and
        prints the board and the pushes: how a level is played by hand without its solution.
    hand-tools.py distances FILE
        the wall cells by which every two rooms differ (the least over the four mirror images
        and every wrap shift, as quadrillo-levels measures "near"), and the largest groups of
        levels that all stand more than 20 cells apart.
"""
import itertools
import os
import re
import runpy
import sys
import types

here = os.path.dirname(os.path.abspath(__file__))
# prove-hand.py's readers and provers, loaded by path (its name has a hyphen).
prove = types.SimpleNamespace(**runpy.run_path(os.path.join(here, 'prove-hand.py')))

ON_TARGET = {'A': 'a'}


def read_level(path, n):
    lines = open(path).read().split('\n')
    i = lines.index('level %s' % n)
    rows = lines[i + 1:i + 1 + prove.ROWS]
    solution = lines[i + 1 + prove.ROWS].split()[1] if len(lines) > i + 1 + prove.ROWS and \
        lines[i + 1 + prove.ROWS].startswith('solution') else ''
    return rows, solution


def start_of(rows):
    return [(r, c) for r in range(prove.ROWS) for c in range(prove.COLS) if rows[r][c] == '@'][0]


def shown(rows):
    return '\n'.join(r for r in rows if set(r) != {'#'})


def cut(args):
    want = set(args[1:])
    current = None
    for line in open(args[0]):
        line = line.rstrip('\n')
        m = re.match(r'L(\d+) ', line)
        if m:
            current = m.group(1)
            if current in want:
                print('level %s' % current)
        elif current in want and line.startswith('    '):
            print(line.strip().replace('o', '#'))


def story(args):
    rows, solution = read_level(args[0], args[1])
    names = {}
    for r in range(prove.ROWS):
        for c in range(prove.COLS):
            if rows[r][c] in prove.BLOCKS:
                names[(r, c)] = chr(ord('A') + len(names))
    print(shown([''.join(names.get((r, c), ch) for c, ch in enumerate(row))
                 for r, row in enumerate(rows)]))
    grid = [list(r) for r in rows]
    pos = start_of(rows)
    pushes, walked, stepped = [], 0, []
    for step in solution:
        dr, dc = prove.STEPS[step]
        q = (pos[0] + dr, pos[1] + dc)
        if grid[q[0]][q[1]] in '%:':
            stepped.append('%s%s' % (grid[q[0]][q[1]], q))
        if q in names:
            name = names.pop(q)
            names[(q[0] + dr, q[1] + dc)] = name
            if pushes and pushes[-1][:2] == [name, step] and walked == 0:
                pushes[-1][2] += 1
            else:
                pushes.append([name, step, 1])
            walked = 0
        else:
            walked += 1
        if grid[pos[0]][pos[1]] == '%':
            grid[pos[0]][pos[1]] = '#'
        pos = q
    print(' '.join('%s%s%d' % tuple(p) for p in pushes))
    print('special cells stepped on: ' + ' '.join(stepped))


def play(args):
    rows, _ = read_level(args[0], args[1])
    moves = args[2] if len(args) > 2 else ''
    board = [list(r) for r in rows]
    pos = start_of(rows)
    board[pos[0]][pos[1]] = '.'
    pushes = 0
    for step in moves:
        dr, dc = prove.STEPS[step]
        q = (pos[0] + dr, pos[1] + dc)
        here_cell = board[q[0]][q[1]]
        if here_cell in prove.PLAYER_STOPS:
            print('bumped into a wall at move %d' % pushes)
            continue
        if here_cell in prove.BLOCKS:
            beyond = (q[0] + dr, q[1] + dc)
            if board[beyond[0]][beyond[1]] not in '.a':
                print('push refused')
                continue
            board[beyond[0]][beyond[1]] = 'A' if board[beyond[0]][beyond[1]] == 'a' else '1'
            board[q[0]][q[1]] = ON_TARGET.get(here_cell, '.')
            pushes += 1
        if board[pos[0]][pos[1]] == '%':
            board[pos[0]][pos[1]] = '#'
        pos = q
    out = [row[:] for row in board]
    out[pos[0]][pos[1]] = '@'
    print(shown([''.join(r) for r in out]))
    solved = not any(ch == '1' for row in board for ch in row)
    print('pushes %d%s' % (pushes, ', solved' if solved else ''))


def wall_layout(rows):
    return [[ch in '#=' for ch in row] for row in rows]


def difference(a, b, best=10 ** 9):
    for mirror in range(4):
        m = [row[::-1] for row in b] if mirror & 1 else b
        m = m[::-1] if mirror & 2 else m
        for dr in range(prove.ROWS):
            for dc in range(prove.COLS):
                d = 0
                for r in range(prove.ROWS):
                    ra, rb = a[r], m[(r + dr) % prove.ROWS]
                    d += sum(ra[c] != rb[(c + dc) % prove.COLS] for c in range(prove.COLS))
                    if d >= best:
                        break
                best = min(best, d)
    return best


def distances(args):
    lines = open(args[0]).read().split('\n')
    numbers = [l.split()[1] for l in lines if l.startswith('level ')]
    layouts = [wall_layout(read_level(args[0], n)[0]) for n in numbers]
    d = [[difference(a, b) if a is not b else 0 for b in layouts] for a in layouts]
    for n, row in zip(numbers, d):
        print('%3s ' % n + ' '.join('%3d' % x for x in row))
    count = len(numbers)
    groups, size = [], 0
    for mask in range(1 << count):
        group = [i for i in range(count) if mask >> i & 1]
        if len(group) < size or not all(d[a][b] > 20 for a, b in
                                           itertools.combinations(group, 2)):
            continue
        if len(group) > size:
            groups, size = [], len(group)
        groups.append(group)
    print('largest groups more than 20 apart (%d levels):' % size)
    for group in groups:
        print(' '.join(numbers[i] for i in group))


def main():
    commands = {'cut': cut, 'story': story, 'play': play, 'distances': distances}
    if len(sys.argv) < 3 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](sys.argv[2:])


if __name__ == '__main__':
    main()
