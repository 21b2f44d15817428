#!/usr/bin/env python3
"""Play one level by hand on the headless runner, as a player sees it.

    play-level.py start FILE N     copy level N of FILE (its solution line left behind) into a
                                   fresh level file and show its start; writes start.png
    play-level.py go KEYS          make moves: u d l r, z = undo one move, x = retry (answers Y)
    play-level.py show             the board as it stands now
    play-level.py shot FILE.png    a picture of the board as it stands now

The board is printed in the level legend with the player as '@'. Hidden walls are printed as
floor (a player cannot see them), and crumbling and player-only floor are printed as one
character, '%', because on screen they share one picture (--kinds shows them apart). Every
move is replayed from the start on the runner, so the game itself decides what happens.
The session lives in $PLAY_DIR (default /tmp/quadrillo-play): level.txt, moves, tries.
"""
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BIN = os.path.join(ROOT, "build", "bin")
DATA = os.path.join(ROOT, "build", "data")
SESSION = os.environ.get("PLAY_DIR", "/tmp/quadrillo-play")
KEYS = {"u": "up", "d": "down", "l": "left", "r": "right", "z": "space"}


def level_without_solution(path, number):
    """The rows of level NUMBER of a level source; the solution line is never read out."""
    rows, inside = [], False
    with open(path) as source:
        for line in source:
            line = line.rstrip("\n")
            if line.strip() == "level %d" % number:
                inside = True
                continue
            if inside:
                if line.startswith("level ") or line.startswith("solution"):
                    break
                if line.startswith(";") or not line.strip():
                    continue
                rows.append(line)
    if len(rows) != 16:
        sys.exit("level %d not found in %s" % (number, path))
    return rows


def run(moves, shot=None):
    script = ["key b", "key enter", "key enter"]
    for move in moves:
        if move == "x":
            script += ["key tab", "key y"]
        else:
            script.append("key " + KEYS[move])
    if shot:
        script.append("shot " + os.path.abspath(shot))
    script += ["state", "end"]
    out = subprocess.run([os.path.join(BIN, "quadrillo-harness"), "--dir", SESSION, "-"],
                         input="\n".join(script) + "\n", capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(out.stdout + out.stderr)
    return out.stdout


def show(state, kinds):
    fields, board, section = {}, [], None
    for line in state.splitlines():
        if line in ("board", "startboard"):
            section = line
            continue
        if line == "end":
            section = None
            continue
        if section == "board":
            board.append(line)
        elif section is None and " " in line:
            key, value = line.split(" ", 1)
            fields[key] = value
    y, x = (int(v) for v in fields["player"].split())  # row, then column
    print("screen %s  blocks %s  correct %s  history %s" %
          (fields["screen"], fields["blocks"], fields["correct"], fields["history"]))
    if fields["screen"] != "play":
        print("SOLVED: the game has left the level")
        return
    print("   " + "".join(str(c % 10) for c in range(1, 25)))
    for r, row in enumerate(board[:16]):
        cells = list(row)
        for c, cell in enumerate(cells):
            if cell == "+":
                cells[c] = "."
            elif cell == ":" and not kinds:
                cells[c] = "%"
        if fields["screen"] == "play" and r == y - 1:
            cells[x - 1] = "@"
        print("%2d %s" % (r + 1, "".join(cells)))


def main(argv):
    kinds = "--kinds" in argv
    argv = [a for a in argv if a != "--kinds"]
    if len(argv) < 2:
        sys.exit(__doc__)
    os.makedirs(SESSION, exist_ok=True)
    moves_file = os.path.join(SESSION, "moves")
    if argv[1] == "start":
        rows = level_without_solution(argv[2], int(argv[3]))
        source = os.path.join(SESSION, "level.txt")
        with open(source, "w") as out:
            out.write("level 1\n" + "\n".join(rows) + "\n")
        for name in ("EGATITLE.", "CGATITLE."):
            with open(os.path.join(DATA, name), "rb") as src, \
                    open(os.path.join(SESSION, name), "wb") as dst:
                dst.write(src.read())
        subprocess.run([os.path.join(BIN, "quadrillo-levels"), "compile", source,
                        os.path.join(SESSION, "QUADR0.LEV")], check=True, capture_output=True)
        open(moves_file, "w").close()
        show(run("", os.path.join(SESSION, "start.png")), kinds)
        return
    moves = open(moves_file).read().strip()
    if argv[1] == "go":
        bad = [m for m in argv[2] if m not in "udlrzx"]
        if bad:
            sys.exit("unknown moves: " + "".join(bad))
        moves += argv[2]
        with open(moves_file, "w") as out:
            out.write(moves)
    shot = argv[2] if argv[1] == "shot" else None
    show(run(moves, shot), kinds)
    print("tries so far: %d" % (moves.count("x") + 1))


if __name__ == "__main__":
    main(sys.argv)
