#!/usr/bin/env python3
"""Puts one obstacle (a hidden wall '+' or player-only floor ':') on the floor cell that a
candidate's blocks cross most often, and keeps the level when the solver proves it still
solvable and needing at least two more pushes: the obstacle then stands where the easy way went.

usage: obstacles.py CANDIDATES.txt CHAR OUT.txt [HOW_MANY] [SOLVER]
"""
import re
import subprocess
import sys
import tempfile

STEPS = {'u': (-1, 0), 'd': (1, 0), 'l': (0, -1), 'r': (0, 1)}
BLOCKS = '123?ABCDEFGHIJKLMNOP'


def crossings(rows, solution):
    """How often a pushed block comes to rest on each cell (rooms without arrows)."""
    player = next((r, c) for r in range(16) for c in range(24) if rows[r][c] == '@')
    blocks = {(r, c) for r in range(16) for c in range(24) if rows[r][c] in BLOCKS}
    count = {}
    for step in solution:
        dr, dc = STEPS[step]
        ahead = ((player[0] + dr) % 16, (player[1] + dc) % 24)
        if ahead in blocks:
            rest = ((ahead[0] + dr) % 16, (ahead[1] + dc) % 24)
            blocks.remove(ahead)
            blocks.add(rest)
            count[rest] = count.get(rest, 0) + 1
        player = ahead
    return count


def main():
    source, char, out = sys.argv[1], sys.argv[2], sys.argv[3]
    how_many = int(sys.argv[4]) if len(sys.argv) > 4 else 12
    solver = sys.argv[5] if len(sys.argv) > 5 else 'build/bin/quadrillo-solve'
    text = open(source).read()
    found = re.findall(r'; room (\d+) try (\d+): pushes (\d+).*\nlevel \d+\n((?:.{24}\n){16})'
                       r'solution (\S+)', text)
    kept = []
    with tempfile.NamedTemporaryFile('w', suffix='.txt') as trial:
        for room, attempt, pushes, board, solution in found[:how_many]:
            rows = [list(line) for line in board.strip('\n').split('\n')]
            if any(ch in '<>^v' for row in rows for ch in row):
                continue
            count = crossings(rows, solution)
            cells = [cell for cell, _ in sorted(count.items(), key=lambda kv: -kv[1])
                     if rows[cell[0]][cell[1]] == '.']
            for r, c in cells[:4]:
                changed = [list(row) for row in rows]
                changed[r][c] = char
                level = 'level 1\n' + '\n'.join(''.join(row) for row in changed) + '\n'
                trial.seek(0)
                trial.truncate()
                trial.write(level)
                trial.flush()
                result = subprocess.run([solver, '--optimal', '--time-limit', '5', trial.name],
                                        capture_output=True, text=True).stdout
                m = re.match(r'level 1 solved moves (\d+) pushes (\d+) nodes (\d+) ms \S+ '
                             r'solution (\S+)', result)
                if m and int(m.group(2)) >= int(pushes) + 2:
                    kept.append((room, attempt, int(pushes), m, level))
                    print(room, attempt, pushes, '->', m.group(2), m.group(3), file=sys.stderr)
                    break
    lines = []
    for n, (room, attempt, before, m, level) in enumerate(kept, 1):
        lines.append('\n; room %s try %s: pushes %s moves %s changes 1 nodes %s score 0'
                     ' (%d pushes without the obstacle)\n' % (room, attempt, m.group(2),
                                                              m.group(1), m.group(3), before))
        lines.append(level.replace('level 1\n', 'level %d\n' % n))
        lines.append('solution %s\n' % m.group(4))
    open(out, 'w').write(''.join(lines))


if __name__ == '__main__':
    main()
