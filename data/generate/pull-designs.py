#!/usr/bin/env python3
"""Designs levels in rooms drawn by hand around arrows and hidden walls: the blocks are set on
their targets and pulled away by reverse moves that follow the game's rules, arrows included
(a pull may undo a push that an arrow carried on, so blocks come from where only an arrow
brings them), then the placements are measured and the best kept.

usage: pull-designs.py ROOMS.txt N OUT.txt [--samples S] [--keep M] [--seed X]
           [--pulls LO-HI] [--rounds R] [--kinds 1|abc] [--time-limit T] [--open-hidden yes]

ROOMS.txt holds rooms in the level format: walls, special cells, targets and the player's start
'@'. Each target of room N gets a block (with --kinds 1 every block is a 1, which fits a and *;
with abc each target its own kind, ? on *). S scrambles of LO-HI random pulls are made, the
player ending where the start can reach; each batch is measured with `quadrillo-levels measure`
and scored (no idle block and every special kind binding by 4 pushes or more and used by the
solution, then walk slack, pushes, block changes and the share touched, less for rooms above 12
cells a block and runs of 8 pushes or more). R rounds of climbing follow: the best are pulled further and kept where the
score does not fall. The M best go to OUT.txt with their measure line above each as a comment.
Run from the top of the tree after building quadrillo-levels."""

import os
import random
import runpy
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fields  # noqa: E402  the measure's named fields

# check-candidates.py's measure runs, loaded from beside this script (its name has a hyphen)
check = runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                    'check-candidates.py'))

# the fields shown for each design kept
SHOWN = ('pushes', 'blocks', 'wslack', 'changes', 'share', 'perblock', 'free', 'run', 'kinds',
         'arrow', 'hidden')

ROWS, COLS = 16, 24
STEPS = [(-1, 0), (1, 0), (0, -1), (0, 1)]
ARROWS = {'^': (-1, 0), 'v': (1, 0), '<': (0, -1), '>': (0, 1)}
BARRING = {(-1, 0): 'v', (1, 0): '^', (0, -1): '>', (0, 1): '<'}
ON = {('1', 'a'): 'A', ('2', 'b'): 'B', ('3', 'c'): 'C', ('1', '*'): 'D', ('2', '*'): 'E',
      ('3', '*'): 'F', ('?', '*'): 'G', ('?', 'a'): 'H', ('?', 'b'): 'I', ('?', 'c'): 'J',
      ('1', 'b'): 'K', ('1', 'c'): 'L', ('2', 'a'): 'M', ('2', 'c'): 'N', ('3', 'a'): 'O',
      ('3', 'b'): 'P'}


def read_rooms(path):
    out, lines = {}, open(path).read().split('\n')
    for i, line in enumerate(lines):
        if line.startswith('level '):
            out[int(line.split()[1])] = lines[i + 1:i + 1 + ROWS]
    return out


def wrap(r, c):
    return r % ROWS, c % COLS


class Room:
    """The fixed cells (walls, arrows, targets) apart from the blocks and the player."""

    def __init__(self, rows, open_hidden=False):
        self.base = [list(r) for r in rows]
        self.start = None
        # With open_hidden the pulls go through the hidden walls as if they were floor, so the
        # blocks come from beyond them and the level, played with the walls, may need the long
        # way round (or be unsolvable, which the measure says).
        self.hidden = [(r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == '+']
        if open_hidden:
            for r, c in self.hidden:
                self.base[r][c] = '.'
        self.open_hidden = open_hidden
        for r in range(ROWS):
            for c in range(COLS):
                if self.base[r][c] == '@':
                    self.start = (r, c)
                    self.base[r][c] = '.'

    def rests(self, p):  # a block may stand here
        return self.base[p[0]][p[1]] in '.abc*'

    def walkable(self, p):
        return self.base[p[0]][p[1]] not in '#=+'


def land(room, blocks, p, d):
    """Where a block pushed from p in direction d comes to rest, or None (refused)."""
    q = wrap(p[0] + d[0], p[1] + d[1])
    while True:
        u = room.base[q[0]][q[1]]
        if u == BARRING[d] or q in blocks or u in '#=+%:':
            return None
        if u in ARROWS:
            a = ARROWS[u]
            q = (q[0] + a[0], q[1] + a[1])
            if not (0 <= q[0] < ROWS and 0 <= q[1] < COLS):
                return None
            if room.base[q[0]][q[1]] not in ARROWS and (q in blocks or not room.rests(q)):
                return None
            continue
        return q


def may_step(room, a, d):
    b = wrap(a[0] + d[0], a[1] + d[1])
    if room.base[a[0]][a[1]] == BARRING[d] or room.base[b[0]][b[1]] == BARRING[d]:
        return None
    return b if room.walkable(b) else None


def reach(room, blocks, p):
    seen, todo = {p}, [p]
    while todo:
        a = todo.pop()
        for d in STEPS:
            b = may_step(room, a, d)
            if b and b not in blocks and b not in seen:
                seen.add(b)
                todo.append(b)
    return seen


def reach_back(room, blocks, p):
    """The cells from which the player can walk to p (arrows make walking one-way)."""
    seen, todo = {p}, [p]
    while todo:
        b = todo.pop()
        for d in STEPS:
            a = wrap(b[0] - d[0], b[1] - d[1])
            if a not in seen and a not in blocks and may_step(room, a, d) == b:
                seen.add(a)
                todo.append(a)
    return seen


def pulls(room, blocks, player):
    """Every reverse move from here: (block cell q, new block cell p, new player cell). The
    push it undoes left the player on p, who then walked on to where he stands now."""
    seen = reach_back(room, blocks, player)
    out = []
    for q in blocks:
        for d in STEPS:
            # p: where the block stood before the push; the player stood one step behind it.
            cands = [wrap(q[0] - d[0], q[1] - d[1])]
            # pushes an arrow carried on: p is any cell whose push in d meets an arrow
            for r in range(ROWS):
                for c in range(COLS):
                    n = wrap(r + d[0], c + d[1])
                    if room.base[n[0]][n[1]] in ARROWS and (r, c) != cands[0]:
                        cands.append((r, c))
            for p in cands:
                if p in blocks or not room.rests(p):
                    continue
                behind = wrap(p[0] - d[0], p[1] - d[1])
                if p not in seen or behind in blocks or not room.walkable(behind) or \
                        may_step(room, behind, d) != p:
                    continue
                rest = blocks - {q}
                if land(room, rest, p, d) == q:
                    out.append((q, p, behind))
    return out


def scramble(room, blocks, player, n, rnd):
    """n random pulls; the last position on the way from which the start can be reached
    (pulls often lead the player into a corner he cannot leave), or None."""
    good = None
    for _ in range(n):
        options = pulls(room, blocks, player)
        if not options:
            break
        # a pull back along an arrow (the block two cells or more away) is favoured, so the
        # blocks come from where an arrow has to carry them
        weights = [1 if abs(q[0] - p[0]) + abs(q[1] - p[1]) == 1 else 8 for q, p, _ in options]
        q, p, player = rnd.choices(options, weights)[0]
        blocks = (blocks - {q}) | {p}
        if room.start not in blocks and player in reach(room, blocks, room.start):
            good = (blocks, player)
    return good


def render(room, kinds, blocks, dropped=frozenset()):
    """The level: blocks placed, the start, the hidden walls back (None when a block covers
    one), and the targets of dropped blocks taken away."""
    g = [row[:] for row in room.base]
    for r, c in dropped:
        g[r][c] = '.'
    for (r, c), k in zip(sorted(blocks), kinds):
        t = g[r][c]
        g[r][c] = ON[(k, t)] if t in 'abc*' else k
    g[room.start[0]][room.start[1]] = '@'
    for r, c in room.hidden:
        if g[r][c] != '.':
            return None
        g[r][c] = '+'
    return [''.join(row) for row in g]


def measure(levels, limit):
    """{number from 1: fields} of `quadrillo-levels measure` on the levels."""
    out = {}
    for k, m in check['measure'](levels, limit).items():
        m['line'] = ' '.join('%s=%s' % (f, m[f]) for f in SHOWN if f in m)
        out[k + 1] = m
    return out


def valid(m):
    """Proven, no idle block, every special kind binds by 4 pushes or more (or decides the
    solvability) and is used by the proven solution, and on arrow levels some block rides."""
    return m is not None and m['idle'] == '0' and m.get('carried', 1) > 0 and \
        all(m.get(k + '.hard') == '1' for k in fields.kinds(m))


def score(m):
    if not valid(m):
        return -1e9
    over = max(0.0, float(m['perblock']) - 12)
    return 6 * int(m['wslack']) + int(m['pushes']) + 1.5 * int(m['changes']) + \
        int(m['share']) / 5 - 3 * over - 4 * max(0, int(m['run']) - 7)


def main():
    a = sys.argv[1:]

    def opt(name, default):
        if name in a:
            i = a.index(name)
            v = a[i + 1]
            del a[i:i + 2]
            return v
        return default

    samples = int(opt('--samples', 60))
    keep = int(opt('--keep', 3))
    seed = int(opt('--seed', 1))
    lo, hi = map(int, opt('--pulls', '20-120').split('-'))
    rounds = int(opt('--rounds', 3))
    kinds = opt('--kinds', '1')
    open_hidden = opt('--open-hidden', 'no') == 'yes'
    limit = opt('--time-limit', '1')
    rooms_path, n, out_path = a[0], int(a[1]), a[2]
    room = Room(read_rooms(rooms_path)[n], open_hidden)
    rnd = random.Random(seed * 7919 + n)
    targets = sorted((r, c) for r in range(ROWS) for c in range(COLS)
                     if room.base[r][c] in 'abc*')
    # a block's kind goes with it: blocks are kept as a set of cells, so one kind only, or
    # the kinds written back in reading order (good enough for a single colour)
    kind = [('1' if kinds == '1' else {'a': '1', 'b': '2', 'c': '3', '*': '?'}[room.base[r][c]])
            for r, c in targets]
    solved = frozenset(targets)
    starts = [p for p in reach(room, solved, room.start) if room.base[p[0]][p[1]] in '.abc*']

    def make(blocks, player, count, dropped=frozenset()):
        got = scramble(room, blocks, player, count, rnd)
        return got and (got[0], got[1], dropped)

    pool = []
    for _ in range(samples):
        got = make(solved, rnd.choice(starts), rnd.randint(lo, hi))
        if got:
            pool.append(got)
    best = []
    for rnd_no in range(rounds + 1):
        pool = [p for p in pool if render(room, kind, p[0], p[2])]
        levels = [render(room, kind, b, d) for b, _, d in pool]
        res = measure(levels, limit)
        # A block the solution never pushes is taken off with its target (it only decorated
        # the room), and the level measured again.
        idle = [k for k in res if res[k]['idle'] != '0']
        sols = check['solve_many']([levels[k - 1] for k in idle], limit)
        redo = []
        for i, k in enumerate(idle):
            if i not in sols:
                continue
            moved = set(check['pushed_cells'](levels[k - 1], sols[i]['solution'])[::2])
            b, player, d = pool[k - 1]
            still = {c for c in b if c not in moved and room.base[c[0]][c[1]] in 'abc*'}
            if still and len(b) - len(still) >= 2:
                pool[k - 1] = (b - still, player, d | still)
                levels[k - 1] = render(room, kind, b - still, d | still)
                redo.append(k)
        again = measure([levels[k - 1] for k in redo], limit)
        for i, k in enumerate(redo):
            res.pop(k, None)
            if i + 1 in again:
                res[k] = again[i + 1]
        # Arrows must carry blocks in the proven solution, not only bar the player's way.
        arrowy = [k for k in res if valid(res[k]) and 'arrow' in fields.kinds(res[k])]
        sols = check['solve_many']([levels[k - 1] for k in arrowy], limit)
        for i, k in enumerate(arrowy):
            res[k]['carried'] = check['carried_pushes'](levels[k - 1], sols[i]['solution']) \
                if i in sols else 0
        scored = [(score(res.get(k + 1)), res.get(k + 1), levels[k], pool[k])
                  for k in range(len(pool))]
        why = {}
        for k in range(len(pool)):
            m = res.get(k + 1)
            w = 'unsolved' if not m else 'idle' if m['idle'] != '0' else \
                'kept' if valid(m) else 'unbound'
            why[w] = why.get(w, 0) + 1
        print('round %d: %s' % (rnd_no, ' '.join('%s %d' % kv for kv in sorted(why.items()))),
              file=sys.stderr)
        best = sorted(best + scored, key=lambda s: -s[0])
        uniq, seen = [], set()
        for s in best:
            key = tuple(s[2])
            if key not in seen:
                seen.add(key)
                uniq.append(s)
        best = uniq[:max(keep, 8)]
        if rnd_no == rounds:
            break
        pool = []
        for s in best:
            for _ in range(max(1, samples // len(best))):
                got = make(s[3][0], s[3][1], rnd.randint(1, 8), s[3][2])
                if got:
                    pool.append(got)
    with open(out_path, 'w') as f:
        for i, (sc, m, rows, _) in enumerate([b for b in best if b[0] > -1e5][:keep], 1):
            f.write('; %s\nlevel %d\n%s\n\n' % (m['line'], i, '\n'.join(rows)))
            print(m['line'])


if __name__ == '__main__':
    main()
