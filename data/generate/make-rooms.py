#!/usr/bin/env python3
"""Draws small rooms for `quadrillo-levels design`: a compact hall with mirrored inner walls, its
outline notched, set somewhere on the board with solid wall around it. An idea may be laid into
the doorways (1-wide gaps between walls): a one-way arrow, a crumbling bridge, a player-only
gate, a hidden wall; or a tunnel through the board's edge (wrap). Targets are placed at random.

usage: make-rooms.py OUT.txt COUNT SEED IDEA [TARGETS] [KINDS] [PIECES]
IDEA: plain, arrow, crumbling, player-only, hidden, wrap, mixed
KINDS: the target characters drawn from (default "a"); PIECES: inner wall pieces, as 3-7
Same seed, same rooms."""

import random
import sys

ROWS, COLS = 16, 24
DENSITY = (3, 7)


def connected_floor(g, cells):
    """The largest 4-connected set of floor cells (with the board's wrap)."""
    best, seen = [], set()
    for start in cells:
        if start in seen:
            continue
        comp, stack = [], [start]
        seen.add(start)
        while stack:
            r, c = stack.pop()
            comp.append((r, c))
            for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = ((r + dr) % ROWS, (c + dc) % COLS)
                if n not in seen and g[n[0]][n[1]] != '#':
                    seen.add(n)
                    stack.append(n)
        if len(comp) > len(best):
            best = comp
    return best


def room(rng, idea, dmin=3, dmax=7):
    h = rng.randint(7, 11)
    w = rng.randint(9, 15)
    if idea == 'wrap':
        h = rng.randint(6, 9)
    top = rng.randint(1, ROWS - 1 - h)
    left = rng.randint(1, COLS - 1 - w)
    g = [['#'] * COLS for _ in range(ROWS)]
    for r in range(top, top + h):
        for c in range(left, left + w):
            g[r][c] = '.'
    # Notch the corners so the outline has a shape.
    for (rr, cc) in ((top, left), (top, left + w - 1), (top + h - 1, left), (top + h - 1, left + w - 1)):
        if rng.random() < 0.5:
            nh, nw = rng.randint(1, 3), rng.randint(1, 4)
            for dr in range(nh):
                for dc in range(nw):
                    r = rr + dr if rr == top else rr - dr
                    c = cc + dc if cc == left else cc - dc
                    g[r][c] = '#'
    # Inner walls: short bars and single pillars on the left half, mirrored (or turned).
    pieces = [[(0, 0)], [(0, 0), (0, 1)], [(0, 0), (1, 0)], [(0, 0), (0, 1), (0, 2)],
              [(0, 0), (1, 0), (2, 0)], [(0, 0), (0, 1), (1, 0)], [(0, 0), (1, 0), (1, 1)],
              [(0, 0), (0, 1), (1, 1), (1, 0)]]
    turn = rng.random() < 0.5
    for _ in range(rng.randint(dmin, dmax)):
        p = rng.choice(pieces)
        r0 = rng.randint(top + 1, top + h - 2)
        c0 = rng.randint(left + 1, left + (w - 1) // 2)
        for dr, dc in p:
            r, c = r0 + dr, c0 + dc
            if top < r < top + h - 1 and left < c < left + w - 1:
                g[r][c] = '#'
                mr = (top + h - 1 - (r - top)) if turn else r
                mc = left + w - 1 - (c - left)
                g[mr][mc] = '#'
    if idea == 'wrap':
        # A tunnel from the room's left wall out through the board's left edge and back in at
        # the right edge (or through the top and bottom).
        if rng.random() < 0.6:
            r = rng.randint(top + 1, top + h - 2)
            for c in range(0, left):
                g[r][c] = '.'
            for c in range(left + w, COLS):
                g[r][c] = '.'
        else:
            c = rng.randint(left + 1, left + w - 2)
            for r in range(0, top):
                g[r][c] = '.'
            for r in range(top + h, ROWS):
                g[r][c] = '.'
    cells = [(r, c) for r in range(ROWS) for c in range(COLS) if g[r][c] == '.']
    keep = set(connected_floor(g, cells))
    for r, c in cells:
        if (r, c) not in keep:
            g[r][c] = '#'
    return g, len(keep)


def doorways(g):
    out = []
    for r in range(1, ROWS - 1):
        for c in range(1, COLS - 1):
            if g[r][c] != '.':
                continue
            if g[r - 1][c] == '#' and g[r + 1][c] == '#' and g[r][c - 1] != '#' and g[r][c + 1] != '#':
                out.append((r, c, 'h'))
            if g[r][c - 1] == '#' and g[r][c + 1] == '#' and g[r - 1][c] != '#' and g[r + 1][c] != '#':
                out.append((r, c, 'v'))
    return out


def lay_idea(rng, g, idea):
    doors = doorways(g)
    if idea in ('plain', 'wrap'):
        return True
    if idea == 'mixed':
        idea = rng.choice(['arrow', 'crumbling', 'player-only', 'hidden'])
    if not doors:
        return False
    n = 1 if rng.random() < 0.6 else 2
    for r, c, way in rng.sample(doors, min(n, len(doors))):
        if idea == 'arrow':
            g[r][c] = rng.choice('<>') if way == 'h' else rng.choice('^v')
        elif idea == 'crumbling':
            g[r][c] = '%'
        elif idea == 'player-only':
            g[r][c] = ':'
        elif idea == 'hidden':
            g[r][c] = '+'
    return True


def main():
    out, count, seed, idea = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    targets = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    kinds = sys.argv[6] if len(sys.argv) > 6 else 'a'
    global DENSITY
    if len(sys.argv) > 7:
        DENSITY = tuple(int(x) for x in sys.argv[7].split('-'))
    rng = random.Random(seed)
    text = ['; Rooms from make-rooms.py %s %d %d %s %d %s' % (out.split('/')[-1], count, seed, idea, targets, kinds)]
    n = 0
    while n < count:
        g, floor = room(rng, idea, DENSITY[0], DENSITY[1])
        if floor < 45 or floor > 120:
            continue
        if not lay_idea(rng, g, idea):
            continue
        free = [(r, c) for r in range(ROWS) for c in range(COLS) if g[r][c] == '.']
        for r, c in rng.sample(free, targets):
            g[r][c] = rng.choice(kinds)
        n += 1
        text.append('')
        text.append('level %d' % n)
        text.extend(''.join(row) for row in g)
    with open(out, 'w') as f:
        f.write('\n'.join(text) + '\n')


if __name__ == '__main__':
    main()
