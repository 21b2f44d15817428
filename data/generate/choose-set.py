#!/usr/bin/env python3
"""Chooses levels 11-100 from the design files (quadrillo-levels design) and writes the level
source: the tutorial (levels 1-10, drawn by hand in tutorial.txt) first, then the chosen
designs ordered by how hard they are, in groups of ten whose medians of slack and pushes rise.

usage: choose-set.py TUTORIAL.txt OUT.txt DESIGNS.txt...

No two levels share a room: every pair differs in more than 20 wall cells under each of the
four mirror images and every shift through the board's wrapping edges."""

import re
import sys

ROWS, COLS = 16, 24
HEADER_END = '; The board wraps at its edges'


def read_levels(path):
    """(note, rows, solution) for each level of a source file, the note being the comment
    line just before it."""
    out, note, rows, solution, inside = [], '', [], '', False
    for line in open(path):
        line = line.rstrip('\n')
        if line.startswith('level '):
            inside, rows = True, []
            continue
        if inside and len(rows) < ROWS:
            rows.append(line)
            continue
        if inside and line.startswith('solution'):
            solution = line.split(' ', 1)[1] if ' ' in line else ''
            out.append((note, rows, solution))
            inside, note = False, ''
            continue
        if line.startswith(';'):
            note = line
    return out


def walls(rows):
    bits = 0
    for r in range(ROWS):
        for c in range(COLS):
            if rows[r][c] in '#=':
                bits |= 1 << (r * COLS + c)
    return bits


def variants(rows):
    """The wall sets of every mirror image and wrap shift of a board."""
    grids = []
    g = [list(r) for r in rows]
    for flip_r in (False, True):
        for flip_c in (False, True):
            h = g[::-1] if flip_r else g
            h = [row[::-1] for row in h] if flip_c else h
            grids.append(h)
    out = set()
    for h in grids:
        for dr in range(ROWS):
            for dc in range(COLS):
                bits = 0
                for r in range(ROWS):
                    row = h[(r + dr) % ROWS]
                    for c in range(COLS):
                        if row[(c + dc) % COLS] in '#=':
                            bits |= 1 << (r * COLS + c)
                out.add(bits)
    return out


def closest(chosen_variants, w):
    best = ROWS * COLS
    for vs in chosen_variants:
        for v in vs:
            d = (v ^ w).bit_count()
            if d < best:
                best = d
    return best


def facts(note, rows):
    m = dict(re.findall(r'(\w+) (-?\d+)', note))
    f = {k: int(v) for k, v in m.items() if k in ('pushes', 'slack', 'changes', 'reach', 'touched', 'nodes')}
    f['greedy'] = 'greedy fails' not in note
    text = ''.join(rows)
    f['mech'] = {
        'arrows': any(ch in text for ch in '^v<>'),
        'crumbling': '%' in text,
        'player-only': ':' in text,
        'hidden': '+' in text,
        'wrap': any(rows[0][c] not in '#=+' and rows[-1][c] not in '#=+' for c in range(COLS)) or
                any(r[0] not in '#=+' and r[-1] not in '#=+' for r in rows),
        'kinds': len(set(ch for ch in text if ch in 'abc')) > 1 or len(set(ch for ch in text if ch in '123')) > 1,
    }
    return f


def difficulty(f):
    return 3 * f['slack'] + f['pushes'] + 2 * f['changes'] + (0 if f['greedy'] else 10)


def main():
    tutorial, out, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    tut = read_levels(tutorial)
    chosen_variants = [variants(rows) for _, rows, _ in tut]
    pool = []
    for path in files:
        for note, rows, sol in read_levels(path):
            if not note:
                continue
            f = facts(note, rows)
            pool.append((difficulty(f), path, note, rows, sol, f))
    pool.sort(key=lambda x: -x[0])
    picked = []
    quota = {'wrap': 16, 'arrows': 10, 'crumbling': 8, 'player-only': 8, 'hidden': 8}
    counts = {k: 0 for k in quota}
    # Mechanic levels first (best first within each), then the rest by difficulty.
    order = [p for p in pool if any(p[5]['mech'][k] for k in quota)] + \
            [p for p in pool if not any(p[5]['mech'][k] for k in quota)]
    for p in order:
        if len(picked) >= 90:
            break
        d, path, note, rows, sol, f = p
        mech = [k for k in quota if f['mech'][k]]
        if mech and all(counts[k] >= quota[k] for k in mech):
            continue
        w = walls(rows)
        if closest(chosen_variants, w) <= 20:
            continue
        chosen_variants.append(variants(rows))
        for k in mech:
            counts[k] += 1
        picked.append(p)
    # The ramp: easiest first.
    picked.sort(key=lambda p: (p[5]['slack'] >= 2 and not p[5]['greedy'], p[0]))
    lines = []
    for line in open(tutorial):
        lines.append(line.rstrip('\n'))
    n = len(tut)
    for d, path, note, rows, sol, f in picked:
        n += 1
        lines.append('')
        lines.append('level %d' % n)
        lines.extend(rows)
        lines.append('solution ' + sol)
    open(out, 'w').write('\n'.join(lines) + '\n')
    sys.stderr.write('%d levels; mechanics %s\n' % (n, counts))


if __name__ == '__main__':
    main()
