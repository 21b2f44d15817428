#!/usr/bin/env python3
"""Blocks for a drawn room placed where the level is deep in the walk-slack sense.

  walk-deep.py ROOMS OUT [--max-states N] [--keep K] [--min-pushes N] [--max-pushes N]
                         [--targets N --tries M --seed S]

ROOMS holds rooms drawn small (wrap-deep.py's drafts: "level N", the drawing, an optional
"roll R C"), each with its walls and targets (a b c); blocks and start drawn in it are ignored.
Every position of the room's blocks is searched backwards from the solved one (pulls, with the
wrap), so each position's fewest pushes is exact. For each position the walk bound is worked
out too: each block alone on the board, the fewest pushes to each target it fits (the player
anywhere for its first push, walking between the others), matched so each block has a target
of its own. Pushes minus that bound is the walk slack quadrillo-levels measure reports as
`wslack`. The K positions with the most walk slack (then most pushes) within the pushes asked
for are written as levels, each with a start that is not boxed in (more than 3 cells to walk
to before the first push) nor between two blocks on its row, no block standing on a target,
and no two with the same blocks. Hidden walls (+) count as walls here; arrows and special
floor are not handled (plain and colour rooms only).

With --targets N the drawn targets are set aside and N targets are placed at random (M tries
per room, each target with two floor cells in a line beside it so a block can leave it; with
--colours C they take C colours in turn): the room is drawn by hand, the search places its
targets and blocks.

Run from the top of the tree; then prove and measure the output with check-candidates.py.
"""
import argparse
import os
import random
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))
WD = runpy.run_path(os.path.join(HERE, "wrap-deep.py"))
ROWS, COLS = WD["ROWS"], WD["COLS"]
KIND_OF = {"a": 1, "b": 2, "c": 3}
ON_TARGET = {"a": "A", "b": "B", "c": "C"}
WALLS = "#=+"


class Room:
    """The floor cells of a board as indices, their neighbours (with the wrap) and targets."""

    def __init__(self, rows):
        self.rows = rows
        self.cells = [(r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] not in WALLS]
        self.index = {cell: i for i, cell in enumerate(self.cells)}
        self.nbr = []
        for (r, c) in self.cells:
            out = []
            for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                out.append(self.index.get(((r + dr) % ROWS, (c + dc) % COLS), -1))
            self.nbr.append(out)
        self.targets = [(self.index[(r, c)], KIND_OF[rows[r][c]])
                        for (r, c) in self.cells if rows[r][c] in KIND_OF]

    def region(self, start, occupied):
        seen, todo = {start}, [start]
        nbr = self.nbr
        while todo:
            i = todo.pop()
            for n in nbr[i]:
                if n >= 0 and n not in seen and n not in occupied:
                    seen.add(n)
                    todo.append(n)
        return seen


def pull_search(room, goal_blocks, max_states):
    """{(blocks, smallest cell of the player's region): fewest pushes to solve}; blocks is a
    sorted tuple of cell * 4 + kind. Searched backwards from every solved position."""
    goal = tuple(sorted(goal_blocks))
    occ = {v >> 2 for v in goal}
    dist, frontier = {}, []
    for f in range(len(room.cells)):
        if f in occ:
            continue
        reg = room.region(f, occ)
        key = (goal, min(reg))
        if key not in dist:
            dist[key] = 0
            frontier.append((goal, reg))
    depth = 0
    opposite = (1, 0, 3, 2)
    while frontier and len(dist) < max_states:
        depth += 1
        nxt = []
        for blocks, reg in frontier:
            bmap = {v >> 2: v & 3 for v in blocks}
            for p in reg:
                np_ = room.nbr[p]
                for d in range(4):
                    to = np_[d]
                    b = np_[opposite[d]]
                    if to < 0 or b < 0 or b not in bmap or to in bmap:
                        continue
                    nb = dict(bmap)
                    k = nb.pop(b)
                    nb[p] = k
                    nblocks = tuple(sorted(c * 4 + kk for c, kk in nb.items()))
                    nreg = room.region(to, nb)
                    key = (nblocks, min(nreg))
                    if key in dist:
                        continue
                    dist[key] = depth
                    nxt.append((nblocks, nreg))
        frontier = nxt
    return dist, depth


def single_tables(room):
    """For each target: {cell: fewest pushes of one block alone from the cell to it}."""
    tables = []
    for t, _kind in room.targets:
        dist, _ = pull_search(room, [t * 4], 10 ** 7)
        best = {}
        for (blocks, _rep), d in dist.items():
            c = blocks[0] >> 2
            if d < best.get(c, 10 ** 6):
                best[c] = d
        tables.append(best)
    return tables


def walk_bound(room, tables, blocks):
    """Fewest pushes of the blocks, each alone, matched to fitting targets (None: no match)."""
    n = len(room.targets)
    inf = 10 ** 6
    cost = [[inf] * n for _ in blocks]
    for i, v in enumerate(blocks):
        c, k = v >> 2, v & 3
        for j, (_t, kind) in enumerate(room.targets):
            if kind == k:
                cost[i][j] = tables[j].get(c, inf)
    best = {0: 0}
    for i in range(len(blocks)):
        nxt = {}
        for mask, s in best.items():
            for j in range(n):
                if not mask >> j & 1 and cost[i][j] < inf:
                    m2, s2 = mask | 1 << j, s + cost[i][j]
                    if s2 < nxt.get(m2, inf):
                        nxt[m2] = s2
        best = nxt
    return min(best.values()) if best else None


def board_of(room, blocks, start):
    g = [list(r) for r in room.rows]
    for r in range(ROWS):
        for c in range(COLS):
            ch = g[r][c]
            if ch in "123?@ABCDEFGHIJKLMNOP":
                g[r][c] = "." if ch in "123?@" else {"A": "a", "B": "b", "C": "c"}.get(ch, "*")
    for v in blocks:
        r, c = room.cells[v >> 2]
        t = g[r][c]
        g[r][c] = ON_TARGET[t] if t in KIND_OF and KIND_OF[t] == (v & 3) else str(v & 3)
    r, c = room.cells[start]
    g[r][c] = "@"
    return ["".join(x) for x in g]


def start_cell(room, blocks, rep):
    """A start in the position's region with more than 3 cells to walk to and no block on
    both sides of it on its row; the one farthest from every block first, None if none fits."""
    occ = {v >> 2 for v in blocks}
    reg = room.region(rep, occ)
    if len(reg) - 1 <= 3:
        return None
    fits = []
    targets = {t for t, _ in room.targets}
    for s in reg - targets:
        left, right = room.nbr[s][2], room.nbr[s][3]
        if left in occ and right in occ:
            continue
        near = sum(1 for n in room.nbr[s] if n in occ)
        fits.append((near, s))
    return min(fits)[1] if fits else None


def with_targets(rows, cells, colours=1):
    g = [list(r) for r in rows]
    for r in range(ROWS):
        for c in range(COLS):
            if g[r][c] not in WALLS:
                g[r][c] = "."
    for i, (r, c) in enumerate(cells):
        g[r][c] = "abc"[i % colours]
    return ["".join(x) for x in g]


def target_sets(rows, n, tries, rng, colours=1):
    """The drawn room as it is, or `tries` copies with n targets placed at random where a
    block can be pulled off them."""
    if not n:
        return [rows]
    room = Room(rows)
    fit = [i for i in range(len(room.cells))
           if any(room.nbr[i][d] >= 0 and room.nbr[room.nbr[i][d]][d] >= 0 for d in range(4))]
    return [with_targets(rows, [room.cells[i] for i in rng.sample(fit, n)], colours)
            for _ in range(tries)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("rooms")
    ap.add_argument("out")
    ap.add_argument("--max-states", type=int, default=600000)
    ap.add_argument("--keep", type=int, default=6)
    ap.add_argument("--min-pushes", type=int, default=25)
    ap.add_argument("--max-pushes", type=int, default=45)
    ap.add_argument("--targets", type=int, default=0)
    ap.add_argument("--tries", type=int, default=10)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--colours", type=int, default=1, choices=(1, 2, 3))
    a = ap.parse_args()
    rng = random.Random(a.seed)
    kept = []
    drafts = []
    for draft in WD["read_levels"](a.rooms):
        board = WD["roll"](WD["pad"](draft["rows"]), *draft["roll"])
        for k, rows in enumerate(target_sets(["".join(r) for r in board], a.targets, a.tries,
                                             rng, a.colours)):
            drafts.append((draft["n"], k + 1, rows))
    for number, variant, rows in drafts:
        room = Room(rows)
        tables = single_tables(room)
        dist, depth = pull_search(room, [t * 4 + k for t, k in room.targets], a.max_states)
        target_cells = {t for t, _ in room.targets}
        scored = []
        for (blocks, rep), d in dist.items():
            if not a.min_pushes <= d <= a.max_pushes:
                continue
            if any(v >> 2 in target_cells for v in blocks):
                continue
            wb = walk_bound(room, tables, blocks)
            if wb is not None:
                scored.append((d - wb, d, blocks, rep))
        scored.sort(key=lambda x: (-x[0], -x[1]))
        chosen, seen = 0, set()
        for ws, d, blocks, rep in scored:
            if chosen >= a.keep:
                break
            if blocks in seen:
                continue
            start = start_cell(room, blocks, rep)
            if start is None:
                continue
            seen.add(blocks)
            kept.append({"comments": ["; room %d.%d: %d pushes, walk slack %d" %
                                      (number, variant, d, ws)],
                         "n": len(kept) + 1, "rows": board_of(room, blocks, start),
                         "solution": ""})
            chosen += 1
        print("room %d.%d: %d positions (deepest %d%s), best walk slack %s" %
              (number, variant, len(dist), depth, ", cut short" if len(dist) >= a.max_states else "",
               scored[0][0] if scored else "-"), flush=True)
    WD["write_levels"](kept, a.out)


if __name__ == "__main__":
    main()
