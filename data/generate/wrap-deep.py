#!/usr/bin/env python3
"""Helper for the hand-drawn wrap, deep and tutorial levels (levels-wrap-deep.txt).

  wrap-deep.py pad DRAFTS OUT      rooms drawn small -> 16x24 boards (level source format)
  wrap-deep.py solve FILE          proves every level and writes its solution line back
  wrap-deep.py trim FILE N...      untouched floor of level N turned to wall where the optimum
                                   stays the same (the solution line is kept)
  wrap-deep.py look FILE           start, opening and trudge checks, one line per level
  wrap-deep.py climb FILE SEED ROUNDS N...
                                   level N made deeper in place: each round 60 copies with one
                                   block or the start moved, proven and measured; the best kept
                                   while slack, block changes and pushes do not fall (a run of
                                   8 identical pushes ranks below any level without one)
  wrap-deep.py start FILE N...     the start of level N moved to the floor cell where the level
                                   is deepest with the start not boxed in nor between two blocks
  wrap-deep.py deepest ROOMS OUT [MAXSTATES [KEEP]]
                                   every position of each room's blocks searched backwards from
                                   the solved one (pulls, with the wrap), so each has its exact
                                   fewest pushes; KEEP (12) of the farthest kept as levels, the
                                   player's start where it has room (floor, walls and targets
                                   only)
  wrap-deep.py near FILE [OTHER...]
                                   for each level of FILE the closest other level (of FILE and
                                   the OTHER files) by walls, mirrors and wrap shifts included
  wrap-deep.py search ROOMS OUT TRIES SEED [KINDS]
                                   blocks (one per target, KINDS the block characters for the
                                   targets a b c *, default "123?") and the start (4 cells to
                                   walk to, not between two blocks) set at random on the floor
                                   of each room, TRIES placements in batches of 99, every one
                                   measured; the three deepest of each room kept (walk slack,
                                   then block changes and pushes; under 20 pushes or a run of
                                   8 last)

Drafts: comment lines (';') are carried over as they are; "level N" starts a room, its drawing
follows (at most 16 rows of at most 24 cells); a drawing smaller than the board is set in the
middle of solid wall. "roll R C" after a drawing turns the whole board R rows down and C columns
right around the board's edges, so a room drawn in one piece is split by the wrap; a
"solution" line is carried over.

Needs build/bin/quadrillo-solve (run from the top of the tree).
"""
import os
import re
import subprocess
import sys

ROWS, COLS = 16, 24
SOLVE = "build/bin/quadrillo-solve"
BLOCKS = set("123?ABCDEFGHIJKLMNOP")


def read_levels(path):
    """[(comments, number, rows, solution)] of a level source or a drafts file."""
    levels, comments, cur = [], [], None
    for raw in open(path):
        line = raw.rstrip("\n")
        if cur is not None and cur["open"]:
            if line.strip() == "" or line.startswith(("solution", "roll", ";")):
                cur["open"] = False
            else:
                cur["rows"].append(line.rstrip())
                continue
        m = re.match(r"level (\d+)$", line.strip())
        if m:
            cur = {"comments": comments, "n": int(m.group(1)), "rows": [], "open": True,
                   "solution": "", "roll": (0, 0)}
            levels.append(cur)
            comments = []
        elif line.startswith("solution") and cur is not None:
            cur["solution"] = line.split()[1] if len(line.split()) > 1 else ""
        elif line.startswith("roll") and cur is not None:
            _, r, c = line.split()
            cur["roll"] = (int(r), int(c))
        elif line.startswith(";"):
            comments.append(line)
    return levels


def pad(rows):
    h, w = len(rows), max(len(r) for r in rows)
    top, left = (ROWS - h) // 2, (COLS - w) // 2
    board = [["#"] * COLS for _ in range(ROWS)]
    for i, r in enumerate(rows):
        for j, ch in enumerate(r):
            board[top + i][left + j] = ch
    return board


def roll(board, dr, dc):
    return [[board[(i - dr) % ROWS][(j - dc) % COLS] for j in range(COLS)] for i in range(ROWS)]


def write_levels(levels, path):
    with open(path, "w") as f:
        for k, lv in enumerate(levels):
            if lv["comments"]:
                f.write("\n".join(lv["comments"]) + "\n")
            f.write("level %d\n" % lv["n"])
            for r in lv["rows"]:
                f.write(r + "\n")
            if lv["solution"]:
                f.write("solution %s\n" % lv["solution"])
            if k + 1 < len(levels):
                f.write("\n")


def cmd_pad(src, out):
    levels = read_levels(src)
    for lv in levels:
        board = pad(lv["rows"])
        board = roll(board, *lv["roll"])
        lv["rows"] = ["".join(r) for r in board]
    write_levels(levels, out)


def solve(path, numbers, limit=10):
    res = subprocess.run([SOLVE, "--optimal", "--time-limit", str(limit), path] +
                         [str(n) for n in numbers], capture_output=True, text=True)
    out = {}
    for line in res.stdout.splitlines():
        m = re.match(r"level (\d+) solved moves (\d+) pushes (\d+) .*solution (\S+)", line)
        if m:
            out[int(m.group(1))] = (int(m.group(3)), int(m.group(2)), m.group(4))
        else:
            m = re.match(r"level (\d+) (\S+)", line)
            if m:
                out[int(m.group(1))] = None
    return out


def cmd_solve(path):
    levels = read_levels(path)
    got = solve(path, [lv["n"] for lv in levels])
    for lv in levels:
        r = got.get(lv["n"])
        lv["solution"] = r[2] if r else ""
        print("level %d: %s" % (lv["n"], "pushes %d moves %d" % r[:2] if r else "NOT SOLVED"))
    write_levels(levels, path)


DIRS = {"u": (-1, 0), "d": (1, 0), "l": (0, -1), "r": (0, 1)}


def replay(rows, steps):
    """Cells touched and the pushes (step index, direction) on a board of floor, walls and
    targets with the wrap (no arrows: only what these levels hold)."""
    b = [list(r) for r in rows]
    pr, pc = next((i, j) for i in range(ROWS) for j in range(COLS) if b[i][j] == "@")
    b[pr][pc] = "."
    touched = {(pr, pc)}
    pushes = []
    under = {}
    for i, ch in enumerate(steps):
        dr, dc = DIRS[ch]
        nr, nc = (pr + dr) % ROWS, (pc + dc) % COLS
        if b[nr][nc] in BLOCKS or (nr, nc) in under:
            qr, qc = (nr + dr) % ROWS, (nc + dc) % COLS
            under[(qr, qc)] = True
            under.pop((nr, nc), None)
            pushes.append((i, ch, (nr, nc)))
            touched.add((qr, qc))
        if b[pr][pc] == "%":
            b[pr][pc] = "#"
        pr, pc = nr, nc
        touched.add((pr, pc))
    return touched, pushes


def reachable(rows):
    b = rows
    pr, pc = next((i, j) for i in range(ROWS) for j in range(COLS) if b[i][j] == "@")
    seen, todo = {(pr, pc)}, [(pr, pc)]
    while todo:
        r, c = todo.pop()
        for dr, dc in DIRS.values():
            n = ((r + dr) % ROWS, (c + dc) % COLS)
            if n not in seen and b[n[0]][n[1]] not in "#=+":
                seen.add(n)
                todo.append(n)
    return seen


def cmd_trim(path, numbers):
    levels = read_levels(path)
    for lv in levels:
        if lv["n"] not in numbers:
            continue
        base = solve(path, [lv["n"]])[lv["n"]]
        touched, _ = replay(lv["rows"], base[2])
        cut = 0
        for cell in sorted(reachable(lv["rows"]) - touched):
            r, c = cell
            if lv["rows"][r][c] != ".":
                continue
            trial = [list(x) for x in lv["rows"]]
            trial[r][c] = "#"
            old = lv["rows"]
            lv["rows"] = ["".join(x) for x in trial]
            write_levels(levels, path)
            got = solve(path, [lv["n"]]).get(lv["n"])
            if got and got[0] == base[0]:
                cut += 1
                lv["solution"] = got[2]
            else:
                lv["rows"] = old
        write_levels(levels, path)
        print("level %d: %d cells cut" % (lv["n"], cut))


def cmd_look(path):
    for lv in read_levels(path):
        rows = lv["rows"]
        pr, pc = next((i, j) for i in range(ROWS) for j in range(COLS) if rows[i][j] == "@")
        free = sum(1 for dr in (-1, 0, 1) for dc in (-1, 0, 1) if (dr or dc) and
                   rows[(pr + dr) % ROWS][(pc + dc) % COLS] not in "#=+" and
                   rows[(pr + dr) % ROWS][(pc + dc) % COLS] not in BLOCKS)
        between = (rows[pr][(pc - 1) % COLS] in BLOCKS and rows[pr][(pc + 1) % COLS] in BLOCKS)
        run, best, last = 0, 0, None
        if lv["solution"]:
            _, pushes = replay(rows, lv["solution"])
            prev_i = None
            for i, ch, _cell in pushes:
                same = last == ch and prev_i == i - 1
                run = run + 1 if same else 1
                best = max(best, run)
                last, prev_i = ch, i
        blocks = sum(ch in BLOCKS for r in rows for ch in r)
        reach = len(reachable(rows))
        print("level %d free %d between %s run %d blocks %d reach %d per-block %.1f" %
              (lv["n"], free, "yes" if between else "no", best, blocks, reach,
               reach / max(blocks, 1)))


sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fields  # noqa: E402


def measure(path, limit=3):
    """{level: fields} of the proven levels (quadrillo-levels measure's named fields), each
    with "fit" added: 1 when every kind on the board binds hard and no block is idle."""
    res = subprocess.run(["build/bin/quadrillo-levels", "measure", path, "--time-limit",
                          str(limit)], capture_output=True, text=True)
    got = {}
    for line in res.stdout.splitlines():
        f = fields.parse_line(line)
        if not f or f["status"] != "solved":
            continue
        hard = all(f.get(k + ".hard") == "1" for k in fields.kinds(f))
        f["fit"] = 1 if hard and f["idle"] == "0" and f.get("mixup", "0") == "0" else 0
        got[int(f["level"])] = f
    return got


def search_score(d):
    """Depth of a searched placement: walk slack first, then block changes and pushes (up to
    34); under 20 pushes or with a run of 8 identical pushes it ranks last."""
    pushes = int(d["pushes"])
    score = (10 * int(d["wslack"]) + 3 * int(d["changes"]) + min(pushes, 34) +
             0.1 * int(d["share"]))
    if pushes < 20 or int(d["run"]) >= 8:
        score -= 100
    return score


def cmd_search(rooms_path, out_path, tries, seed, kinds="123?"):
    import random
    import tempfile
    rng = random.Random(seed)
    kept = []
    for room in read_levels(rooms_path):
        rows = [list(r) for r in room["rows"]]
        targets = [(r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] in "abc*"]
        floor = [(r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == "."]
        wall = lambda r, c: rows[r % ROWS][c % COLS] in "#=+"
        # A block in a corner never moves again: such cells are left out.
        live = [(r, c) for r, c in floor if not ((wall(r - 1, c) or wall(r + 1, c)) and
                                                 (wall(r, c - 1) or wall(r, c + 1)))]
        if len(live) < len(targets) or len(floor) <= len(targets):
            print("room %d: too little floor" % room["n"])
            continue
        ranked, left = [], tries
        while left > 0:
            # A level source holds at most 100 levels: the tries go in batches of 99.
            batch = []
            while len(batch) < min(99, left):
                g = [r[:] for r in rows]
                cells = rng.sample(live, len(targets))
                start = rng.choice([x for x in floor if x not in cells])
                for (r, c), (tr, tc) in zip(cells, targets):
                    t = rows[tr][tc]
                    g[r][c] = kinds["abc*".index(t)] if t != "*" else rng.choice("123")
                g[start[0]][start[1]] = "@"
                cand = ["".join(r) for r in g]
                free, between = start_free(cand)
                if free < 4 or between:
                    continue
                batch.append({"comments": [], "n": len(batch) + 1, "rows": cand,
                              "solution": ""})
            left -= len(batch)
            with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
                name = f.name
            write_levels(batch, name)
            for n, d in measure(name, 2).items():
                if d["fit"] and int(d["free"]) >= 4 and d["between"] == "0":
                    ranked.append((search_score(d), batch[n - 1]["rows"], d))
            os.unlink(name)
        ranked.sort(key=lambda x: -x[0])
        for _score, found, d in ranked[:3]:
            kept.append({"comments": ["; room %d: pushes %s wslack %s changes %s share %s "
                                      "reach %s" % (room["n"], d["pushes"], d["wslack"],
                                                    d["changes"], d["share"], d["reach"])],
                         "n": len(kept) + 1, "rows": found, "solution": ""})
        print("room %d: %d proven and fit, best %s" % (
            room["n"], len(ranked), kept[-1]["comments"][0][2:] if ranked else "-"), flush=True)
    write_levels(kept, out_path)


def start_free(rows):
    pr, pc = next((i, j) for i in range(ROWS) for j in range(COLS) if rows[i][j] == "@")
    free = sum(1 for dr in (-1, 0, 1) for dc in (-1, 0, 1) if (dr or dc) and
               rows[(pr + dr) % ROWS][(pc + dc) % COLS] not in "#=+" and
               rows[(pr + dr) % ROWS][(pc + dc) % COLS] not in BLOCKS)
    between = (rows[pr][(pc - 1) % COLS] in BLOCKS and rows[pr][(pc + 1) % COLS] in BLOCKS)
    return free, between


def depth_score(d):
    """How deep a level is for climb and start: walk slack first; a run of 8 identical pushes
    (a straight trudge) ranks it below every level without one."""
    score = (10 * int(d["wslack"]) + 2 * int(d["slack"]) + 2 * int(d["changes"]) +
             0.5 * int(d["pushes"]) + 0.1 * int(d["share"]))
    return score - 1000 if int(d["run"]) >= 8 else score


def cmd_climb(path, seed, rounds, numbers):
    import random
    import tempfile
    rng = random.Random(seed)
    levels = read_levels(path)
    for lv in levels:
        if lv["n"] not in numbers:
            continue
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            name = f.name
        write_levels([dict(lv, n=1)], name)
        best = measure(name).get(1)
        if not best:
            print("level %d: not proven" % lv["n"])
            continue
        for rnd in range(rounds):
            rows = [list(r) for r in lv["rows"]]
            movable = [(r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] in "123?@"]
            floor = [(r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] == "."]
            batch = []
            for _ in range(60):
                g = [r[:] for r in rows]
                for _k in range(rng.choice((1, 1, 2))):
                    r, c = rng.choice(movable)
                    if rng.random() < 0.5:
                        dr, dc = rng.choice(list(DIRS.values()))
                        nr, nc = (r + dr) % ROWS, (c + dc) % COLS
                        if g[nr][nc] != ".":
                            continue
                    else:
                        nr, nc = rng.choice(floor)
                    g[nr][nc], g[r][c] = g[r][c], g[nr][nc]
                cand = ["".join(r) for r in g]
                free, between = start_free(cand)
                if free >= 4 and not between:
                    batch.append({"comments": [], "n": len(batch) + 1, "rows": cand,
                                  "solution": ""})
            write_levels(batch, name)
            solved = solve(name, [b["n"] for b in batch], limit=1)
            good = [b for b in batch if solved.get(b["n"])]
            for i, b in enumerate(good):
                b["n"] = i + 1
            if not good:
                continue
            write_levels(good, name)
            got = measure(name)
            pick = None
            for n, d in got.items():
                if not d["fit"] or int(d["free"]) < 4 or d["between"] == "1":
                    continue
                if depth_score(d) >= depth_score(best) and (
                        pick is None or depth_score(d) > depth_score(got[pick])):
                    pick = n
            if pick is not None:
                best = got[pick]
                lv["rows"] = good[pick - 1]["rows"]
                lv["solution"] = ""
        print("level %d: pushes %s wslack %s slack %s changes %s share %s reach %s" %
              (lv["n"], best["pushes"], best["wslack"], best["slack"], best["changes"],
               best["share"], best["reach"]), flush=True)
        write_levels(levels, path)
    cmd_solve(path)


def cmd_start(path, numbers):
    import tempfile
    levels = read_levels(path)
    for lv in levels:
        if lv["n"] not in numbers:
            continue
        rows = [list(r.replace("@", ".")) for r in lv["rows"]]
        batch = []
        for r in range(ROWS):
            for c in range(COLS):
                if rows[r][c] == "." and len(batch) < 99:
                    g = [x[:] for x in rows]
                    g[r][c] = "@"
                    batch.append({"comments": [], "n": len(batch) + 1,
                                  "rows": ["".join(x) for x in g], "solution": ""})
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            name = f.name
        write_levels(batch, name)
        got = measure(name)
        ok = [(depth_score(d), n) for n, d in got.items()
              if d["fit"] and int(d["free"]) >= 4 and d["between"] == "0"]
        if ok:
            best = max(ok)[1]
            lv["rows"] = batch[best - 1]["rows"]
            lv["solution"] = ""
            d = got[best]
            print("level %d: pushes %s wslack %s changes %s share %s" %
                  (lv["n"], d["pushes"], d["wslack"], d["changes"], d["share"]))
        else:
            print("level %d: no start fits" % lv["n"])
    write_levels(levels, path)
    cmd_solve(path)


def region(walls, blocks, start):
    """The cells the player reaches from `start` without pushing, and its smallest cell."""
    seen, todo = {start}, [start]
    while todo:
        r, c = todo.pop()
        for dr, dc in DIRS.values():
            n = ((r + dr) % ROWS, (c + dc) % COLS)
            if n not in seen and n not in walls and n not in blocks:
                seen.add(n)
                todo.append(n)
    return seen


def cmd_deepest(rooms_path, out_path, max_states=400000, keep=12):
    kept = []
    for room in read_levels(rooms_path):
        rows = room["rows"]
        walls = {(r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] in "#=+"}
        targets = {(r, c): rows[r][c] for r in range(ROWS) for c in range(COLS)
                   if rows[r][c] in "abc"}
        kind_of = {"a": "1", "b": "2", "c": "3"}
        # A state: the blocks as a sorted tuple of (cell, kind), and the player's region by
        # its smallest cell. The solved states: every block on its target, the player in any
        # region the blocks leave.
        goal = tuple(sorted((cell, kind_of[t]) for cell, t in targets.items()))
        cells_goal = {cell for cell, _ in goal}
        dist, frontier = {}, []
        free = [(r, c) for r in range(ROWS) for c in range(COLS)
                if (r, c) not in walls and (r, c) not in cells_goal]
        for f in free:
            reg = region(walls, cells_goal, f)
            key = (goal, min(reg))
            if key not in dist:
                dist[key] = 0
                frontier.append((goal, reg))
        depth = 0
        while frontier and len(dist) < max_states:
            depth += 1
            nxt = []
            for blocks, reg in frontier:
                bmap = dict(blocks)
                for (pr, pc) in reg:
                    for dr, dc in DIRS.values():
                        # The player at P pulls the block at P-d while stepping to P+d.
                        b = ((pr - dr) % ROWS, (pc - dc) % COLS)
                        to = ((pr + dr) % ROWS, (pc + dc) % COLS)
                        if b not in bmap or to in walls or to in bmap:
                            continue
                        nb = dict(bmap)
                        k = nb.pop(b)
                        nb[(pr, pc)] = k
                        nblocks = tuple(sorted(nb.items()))
                        nreg = region(walls, set(nb), to)
                        key = (nblocks, min(nreg))
                        if key in dist:
                            continue
                        dist[key] = depth
                        nxt.append((nblocks, nreg))
            if nxt:
                frontier = nxt
            else:
                break
        # The farthest layer: a few positions whose player has room at the start.
        far = sorted(((d, k) for k, d in dist.items()), key=lambda x: -x[0])
        chosen = 0
        seen_blocks = set()
        for d, (blocks, rep) in far:
            if chosen >= keep or d < far[0][0] - 4:
                break
            if blocks in seen_blocks:
                continue
            seen_blocks.add(blocks)
            bset = set(c for c, _ in blocks)
            reg = region(walls, bset, rep)
            g = [list(r.replace("@", ".")) for r in rows]
            for (r, c), k in blocks:
                t = rows[r][c]
                g[r][c] = {"a1": "A", "b2": "B", "c3": "C"}.get(t + k, k) if t in "abc" else k
            for cell in sorted(reg):
                r, c = cell
                cand = ["".join(x) for x in g]
                cand[r] = cand[r][:c] + "@" + cand[r][c + 1:]
                fr, btw = start_free(cand)
                if fr >= 4 and not btw:
                    kept.append({"comments": ["; room %d: %d pushes" % (room["n"], d)],
                                 "n": len(kept) + 1, "rows": cand, "solution": ""})
                    chosen += 1
                    break
        print("room %d: %d positions, deepest %d pushes" % (room["n"], len(dist), far[0][0]),
              flush=True)
    write_levels(kept, out_path)


def wall_bits(rows):
    return sum(1 << (r * COLS + c) for r in range(ROWS) for c in range(COLS)
               if rows[r][c] in "#=")


def wall_variants(rows):
    """The walls of every mirror image and every wrap shift, as bit sets."""
    out = []
    for flip_r in (False, True):
        for flip_c in (False, True):
            g = [r[::-1] if flip_c else r for r in (rows[::-1] if flip_r else rows)]
            for dr in range(ROWS):
                for dc in range(COLS):
                    out.append(wall_bits([(g[(i - dr) % ROWS] * 2)[COLS - dc:2 * COLS - dc]
                                          for i in range(ROWS)]))
    return out


def cmd_near(path, others):
    mine = read_levels(path)
    rest = [(o, lv) for o in others for lv in read_levels(o)]
    plain = [(path, lv, wall_bits(lv["rows"])) for lv in mine]
    plain += [(o, lv, wall_bits(lv["rows"])) for o, lv in rest]
    for lv in mine:
        variants = wall_variants(lv["rows"])
        best = None
        for o, other, bits in plain:
            if other is lv:
                continue
            d = min(bin(v ^ bits).count("1") for v in variants)
            if best is None or d < best[0]:
                best = (d, o, other["n"])
        print("level %d: nearest %s level %d at %d" % (lv["n"], best[1], best[2], best[0]))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    cmd = sys.argv[1]
    if cmd == "pad" and len(sys.argv) == 4:
        cmd_pad(sys.argv[2], sys.argv[3])
    elif cmd == "solve":
        cmd_solve(sys.argv[2])
    elif cmd == "trim":
        cmd_trim(sys.argv[2], [int(x) for x in sys.argv[3:]])
    elif cmd == "climb":
        cmd_climb(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]),
                  [int(x) for x in sys.argv[5:]])
    elif cmd == "start":
        cmd_start(sys.argv[2], [int(x) for x in sys.argv[3:]])
    elif cmd == "deepest":
        cmd_deepest(sys.argv[2], sys.argv[3], *[int(x) for x in sys.argv[4:6]])
    elif cmd == "near":
        cmd_near(sys.argv[2], sys.argv[3:])
    elif cmd == "search":
        cmd_search(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]),
                   *sys.argv[6:7])
    elif cmd == "look":
        cmd_look(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
