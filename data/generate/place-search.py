#!/usr/bin/env python3
"""Places blocks (and targets) at random in rooms drawn by hand and keeps the placements that
make a level of the room: proven, every special kind binding, no idle block, a start that is
not boxed in. Run from the top of the tree after building build/bin/quadrillo-levels:

    data/generate/place-search.py ROOMS.txt OUT.txt [--tries N] [--seed N] [--blocks N]
        [--keep N] [--min-pushes N] [--min-slack N] [--kinds BLOCKS:TARGETS] [--cols LO-HI]

ROOMS.txt holds drafts as prove-hand.py reads them (small rooms, set in the middle of the
board). A room that holds targets keeps them and gets as many blocks; a room without targets
gets --blocks blocks and as many targets. Blocks and targets go on plain floor ('.'), never
on the start; placements where a block alone reaches no target or the start is boxed in are
drawn again, until --tries of them are measured. --kinds sets which blocks and targets are
placed (e.g. 12?:a*b; the room's own targets stay), --cols keeps the blocks in those board
columns (on the near side of a conveyor, say), --min-slack (default 2) is the least slack over
the quick walking bound a placement needs to be measured. The kept placements (every special
kind binding hard, no idle block, an open start not between two blocks, no run of 8 pushes),
best first (slack, block changes, pushes, touched share), are written to OUT.txt as drafts,
ready for prove-hand.py, which proves them and gives how much each special kind binds.
"""
import os
import random
import runpy
import subprocess
import sys
import tempfile
import types

here = os.path.dirname(os.path.abspath(__file__))
# prove-hand.py's readers and provers, loaded by path (its name has a hyphen).
prove = types.SimpleNamespace(**runpy.run_path(os.path.join(here, 'prove-hand.py')))


def place(board, rng, count, kinds=None, cols=None):
    """One placement: `kinds` is (block characters, target characters), e.g. ('12?', 'a*b');
    without it `count` blocks '1' (and as many targets 'a' where the room has none). Blocks go
    only into the columns `cols` (lo, hi) when given."""
    floor = [(r, c) for r in range(prove.ROWS) for c in range(prove.COLS) if board[r][c] == '.']
    has_targets = [(r, c) for r in range(prove.ROWS) for c in range(prove.COLS)
                   if board[r][c] in 'abc*']
    g = [list(row) for row in board]
    n = len(has_targets) or count
    blocks, targets = kinds or ('1' * n, '' if has_targets else 'a' * n)
    for (r, c), t in zip(rng.sample(floor, len(targets)), targets):
        g[r][c] = t
    floor = [p for p in floor if g[p[0]][p[1]] == '.' and (not cols or cols[0] <= p[1] <= cols[1])]
    for (r, c), b in zip(rng.sample(floor, len(blocks)), blocks):
        g[r][c] = b
    return [''.join(row) for row in g]


def write_levels(levels):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
        for i, g in enumerate(levels):
            f.write('level %d\n%s\n\n' % (i + 1, '\n'.join(g)))
        return f.name


def main():
    args = sys.argv[1:]
    tries = prove.option(args, '--tries', 150)
    seed = prove.option(args, '--seed', 1)
    blocks = prove.option(args, '--blocks', 3)
    keep = prove.option(args, '--keep', 3)
    min_pushes = prove.option(args, '--min-pushes', 0)
    min_slack = prove.option(args, '--min-slack', 2)
    kinds = cols = None
    for name in ('--kinds', '--cols'):
        if name in args:
            i = args.index(name)
            value = args[i + 1].split(':' if name == '--kinds' else '-')
            del args[i:i + 2]
            if name == '--kinds':
                kinds = tuple(value)
            else:
                cols = tuple(int(x) for x in value)
    rooms, out = args
    rng = random.Random(seed)
    kept = []
    for number, room in enumerate(prove.read_drafts(rooms), 1):
        board = prove.pad(room['rows'])
        tried, attempts = [], 0
        while len(tried) < tries and attempts < 100 * tries:
            attempts += 1
            level = place(board, rng, blocks, kinds, cols)
            bound, start, placed = prove.measure_walk(level)
            if bound is None or prove.free_around(level, start) < 4:
                continue
            row = level[start[0]]
            if row[start[1] - 1] in prove.BLOCKS and row[start[1] + 1] in prove.BLOCKS:
                continue
            tried.append(level)
        # Proven first, all in one run; only the deepest few are measured in full.
        # A level source holds at most 100 levels.
        proven = []
        for first in range(0, len(tried), 100):
            name = write_levels(tried[first:first + 100])
            res = subprocess.run([prove.SOLVE, '--optimal', '--time-limit', '0.3', name],
                                 capture_output=True, text=True)
            os.unlink(name)
            for line in res.stdout.splitlines():
                f = line.split()
                if len(f) > 6 and f[2] == 'solved':
                    level = tried[first + int(f[1]) - 1]
                    slack = int(f[6]) - prove.measure_walk(level)[0]
                    if slack >= min_slack and int(f[6]) >= min_pushes:
                        proven.append((slack, int(f[6]), level))
        proven.sort(key=lambda x: (-x[0], -x[1]))
        deep = [level for _, _, level in proven[:4 * keep]]
        name = write_levels(deep)
        res = subprocess.run([prove.LEVELS, 'measure', name, '--time-limit', '0.5'],
                             capture_output=True, text=True)
        os.unlink(name)
        found = []
        for line in res.stdout.splitlines():
            v = prove.fields.parse_line(line.strip())
            # every special kind binding hard, no idle block, an open start, no long run
            if not v or v['status'] != 'solved' or v['idle'] != '0' or v['between'] != '0' or \
                    any(v.get(k + '.hard') != '1' for k in prove.fields.kinds(v)) or \
                    int(v['free']) <= 3 or int(v['run']) >= 8:
                continue
            touched = int(v['share'])
            score = (3 * int(v['slack']) + int(v['changes']) + 0.3 * int(v['pushes']) +
                     touched / 10)
            found.append((score, deep[int(v['level']) - 1], line))
        found.sort(key=lambda x: -x[0])
        seen = set()
        picked = 0
        for score, level, line in found:
            if tuple(level) in seen or picked >= keep:
                continue
            seen.add(tuple(level))
            picked += 1
            kept.append((number, level, line))
        sys.stderr.write('room %d: %d placements proven, %d deep, %d make a level\n' %
                         (number, len(tried), len(proven), len(found)))
    with open(out, 'w') as f:
        for i, (number, level, line) in enumerate(kept, 1):
            f.write('; room %d: %s\nlevel %d\n%s\n\n' % (number, line, i, '\n'.join(level)))


if __name__ == '__main__':
    main()
