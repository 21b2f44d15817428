#!/usr/bin/env python3
"""Places blocks, targets and the start in a drawn room so that one special kind binds hard,
then climbs the placement for depth.

usage: climb-kind.py ROOMS.txt N OUT.txt [--kind player-only] [--fresh K] [--add K]
           [--rounds R] [--sample M] [--seed S] [--max-pushes P] [--max-perblock B]

ROOMS.txt is a level source (rooms set on the board, `wrap-deep.py pad` makes one from small
drawings); level N holds the walls, the special cells and the start. With --fresh K, K targets
are set at random on its floor and K blocks pulled away from them by random reverse pushes
(blocks rest only on plain floor; the player walks on player-only and crumbling floor alike;
arrows are not followed, the measure judges), 3M such placements; without it level N's own blocks and targets are the start.
Then R rounds: M neighbours of the best placements (one block, one target or the start moved to
another floor cell, or, while there are fewer than --add blocks, one more block and target),
each measured by `quadrillo-levels measure` (run from the top of the tree after building it).
A placement is kept when every kind on the board binds hard (4 pushes or more, or the level)
and KIND is among them, no block idles, the start has more than 3 cells to walk to and is not
between two blocks, no run of 8 identical pushes, the greedy does not solve it, at most P
pushes and B reachable cells a block (the share touched is for trim-untouched.py afterwards).
The best kept are scored by KIND's binding (up to 12), 3 x walk slack, pushes and block
changes; the five best go to OUT.txt, their measures on the comment line above each. Placements
that fail are climbed too, scored lower by each rule they miss, so a start that binds nothing
can still reach one that does."""

import os
import random
import runpy
import sys

here = os.path.dirname(os.path.abspath(__file__))
check = runpy.run_path(os.path.join(here, 'check-candidates.py'))
prove = runpy.run_path(os.path.join(here, 'prove-hand.py'))
sys.path.insert(0, here)
import fields  # noqa: E402  the measure's named fields

ROWS, COLS = 16, 24
STEPS = ((1, 0), (-1, 0), (0, 1), (0, -1))
SHOWN = ('pushes', 'blocks', 'wslack', 'changes', 'share', 'perblock', 'free', 'run')


class Room:
    """The fixed cells of a drawn room; placements are (blocks, targets, start)."""

    def __init__(self, rows):
        self.base = [[ch if ch in '#=:%+^v<>' else '.' for ch in row] for row in rows]
        self.blocks, self.targets = {}, {}
        for r in range(ROWS):
            for c in range(COLS):
                block, target = check['split_cell'](rows[r][c])
                if block:
                    self.blocks[(r, c)] = block
                if target:
                    self.targets[(r, c)] = target
                if rows[r][c] == '@':
                    self.start = (r, c)
        self.floor = [(r, c) for r in range(ROWS) for c in range(COLS)
                      if self.base[r][c] == '.']

    def walks(self, p):
        return self.base[p[0]][p[1]] not in '#=+'

    def rests(self, p):
        return self.base[p[0]][p[1]] == '.'

    def reach(self, blocks, p):
        seen, todo = {p}, [p]
        while todo:
            a = todo.pop()
            for d in STEPS:
                b = (a[0] + d[0], a[1] + d[1])
                if b not in seen and b not in blocks and self.walks(b):
                    seen.add(b)
                    todo.append(b)
        return seen

    def render(self, blocks, targets, start):
        g = [row[:] for row in self.base]
        for (r, c), k in targets.items():
            g[r][c] = k
        for (r, c), k in blocks.items():
            g[r][c] = check['COMBINE'][(k, targets[(r, c)])] if (r, c) in targets else k
        g[start[0]][start[1]] = '@'
        return [''.join(row) for row in g]

    def pulled(self, count, pulls, rnd):
        """count targets at random, blocks pulled away from them: (blocks, targets) or None."""
        targets = rnd.sample(self.floor, count)
        blocks = set(targets)
        player = rnd.choice(sorted(self.reach(blocks, self.start)))
        for _ in range(pulls):
            can = self.reach(blocks, player)
            moves = []
            for q in blocks:
                for d in STEPS:
                    to, back = (q[0] + d[0], q[1] + d[1]), (q[0] + 2 * d[0], q[1] + 2 * d[1])
                    if to in can and self.rests(to) and self.walks(back) and back not in blocks:
                        moves.append((q, to, back))
            if not moves:
                break
            q, to, player = rnd.choice(moves)
            blocks.discard(q)
            blocks.add(to)
        if self.start in blocks or blocks & set(targets):
            return None
        return {p: '1' for p in blocks}, {p: 'a' for p in targets}


def misses(m, kind, max_pushes, max_perblock):
    """The rules a measured placement misses."""
    out = [k for k in fields.kinds(m) if m.get(k + '.hard') != '1']
    if kind not in fields.kinds(m):
        out.append('no ' + kind)
    if m.get('idle', '0') != '0':
        out.append('idle')
    if int(m['free']) <= 3 or m['between'] != '0' or int(m['run']) >= 8:
        out.append('opening')
    if int(m['pushes']) > max_pushes or float(m['perblock']) > max_perblock:
        out.append('size')
    if m.get('greedy') == 'opt':
        out.append('greedy')
    return out


def score(m, kind, max_pushes, max_perblock):
    least = m.get(kind, '0')
    binding = 12 if least == 'x' else min(abs(int(least)), 12) if \
        least.lstrip('-').isdigit() else 0
    value = binding + 3 * int(m['wslack']) + int(m['pushes']) + int(m['changes'])
    missed = misses(m, kind, max_pushes, max_perblock)
    return value - (1000 + 100 * len(missed) if missed else 0)


def neighbour(room, blocks, targets, start, most, rnd):
    blocks, targets = dict(blocks), dict(targets)
    spare = [p for p in room.floor if p not in blocks and p not in targets and p != start]
    roll = rnd.random()
    if len(blocks) < most and roll < 0.3 and len(spare) >= 2:
        b, t = rnd.sample(spare, 2)
        blocks[b], targets[t] = '1', 'a'
    elif roll < 0.6:
        p = rnd.choice(sorted(blocks))
        blocks[rnd.choice([q for q in room.floor if q not in blocks and q != start])] = \
            blocks.pop(p)
    elif roll < 0.9:
        p = rnd.choice(sorted(targets))
        targets[rnd.choice([q for q in room.floor if q not in targets])] = targets.pop(p)
    else:
        start = rnd.choice([q for q in room.floor if q not in blocks])
    return blocks, targets, start


def main():
    args = sys.argv[1:]
    option = prove['option']  # the integer after a flag, taken out of args
    kind = 'player-only'
    if '--kind' in args:
        at = args.index('--kind')
        kind = args[at + 1]
        del args[at:at + 2]
    fresh, most = option(args, '--fresh', 0), option(args, '--add', 0)
    rounds, sample, seed = option(args, '--rounds', 4), option(args, '--sample', 60), \
        option(args, '--seed', 1)
    max_pushes, max_perblock = option(args, '--max-pushes', 45), \
        option(args, '--max-perblock', 14)
    rooms_path, n, out_path = args[0], int(args[1]), args[2]
    rows = next(r for k, _, r, _ in check['read'](rooms_path) if k == n)
    room = Room(rows)
    rnd = random.Random(seed * 7919 + n)

    def rate(placements):
        levels = [room.render(*p) for p in placements]
        got = check['measure'](levels, 2)
        return [(score(got[i], kind, max_pushes, max_perblock), levels[i], got[i], p)
                for i, p in enumerate(placements) if i in got]

    if fresh:
        placements = []
        for _ in range(3 * sample):
            got = room.pulled(fresh, rnd.randint(20, 120), rnd)
            if got:
                placements.append((got[0], got[1], room.start))
    else:
        placements = [(room.blocks, room.targets, room.start)]
    pool = rate(placements)
    for number in range(rounds):
        pool.sort(key=lambda s: -s[0])
        tops = pool[:4]
        if not tops:
            break
        tried = [neighbour(room, *rnd.choice(tops)[3], most, rnd) for _ in range(sample)]
        pool += rate(tried)
        pool.sort(key=lambda s: -s[0])
        seen, kept = set(), []
        for s in pool:
            if tuple(s[1]) not in seen:
                seen.add(tuple(s[1]))
                kept.append(s)
        pool = kept[:12]
        best = pool[0][2]
        print('round %d: best %d (%s) pushes %s walk slack %s' % (
            number, pool[0][0], ', '.join(misses(best, kind, max_pushes, max_perblock))
            or 'every rule', best['pushes'], best['wslack']), file=sys.stderr)
    kept = [s for s in sorted(pool, key=lambda s: -s[0]) if s[0] >= 0][:5]
    levels = [(i, ['; ' + ' '.join('%s=%s' % (k, m[k]) for k in SHOWN)], lv, '')
              for i, (_, lv, m, _) in enumerate(kept, 1)]
    check['write'](out_path, levels, [])
    for _, comments, _, _ in levels:
        print(comments[0][2:])


if __name__ == '__main__':
    main()
