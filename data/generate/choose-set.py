#!/usr/bin/env python3
"""Chooses levels 11-100 from the designs and writes the level source: the tutorial (levels
1-10, drawn in tutorial.txt) first, then the chosen designs in the order of the ramp.

usage: choose-set.py TUTORIAL.txt HEADER.txt OUT.txt DESIGNS.txt...

Each DESIGNS.txt (from quadrillo-levels design) is read with its DESIGNS.out beside it, the
output of `quadrillo-levels measure DESIGNS.txt`. A design is kept when every special cell kind
on it binds (the wrap too), no block is idle and, if its room is large, its solution touches
at least 40 % of it. No two levels share a room: every pair differs in more than 20 wall cells
under each of the four mirror images and every shift through the wrapping edges. The ramp:
levels 11-30 take the designs a greedy player solves and the gentlest others, 31-100 only
designs the greedy fails on; each part is ordered by slack and then pushes."""

import os
import random
import re
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fields  # noqa: E402

T = fields.thresholds()  # the set's figures, from the built tool

ROWS, COLS = 16, 24
# The medians of pushes and slack of levels 1-10 (quadrillo-levels measure tutorial.txt).
TUTORIAL_MEDIANS = (18, 1)
WRAP_LEVELS = 16  # levels 11-100 with an open edge (the wrap binds on every kept design)


def read_levels(path):
    """{number: (rows, solution)} of a level source."""
    out, n, rows = {}, 0, None
    for line in open(path):
        line = line.rstrip('\n')
        if line.startswith('level '):
            n, rows = int(line.split()[1]), []
        elif rows is not None and len(rows) < ROWS and not line.startswith(';'):
            rows.append(line)
        elif line.startswith('solution') and rows is not None:
            out[n] = (rows, line.split(' ', 1)[1] if ' ' in line else '')
            rows = None
    return out


def read_measures(path):
    """The measures the choice needs, from the named fields of `quadrillo-levels measure`."""
    out = {}
    for n, f in fields.read_fields(path).items():
        if f.get('status') != 'solved':
            continue
        unbound = [k for k in fields.kinds(f) if f.get(k + '.binds') != 'yes']
        out[n] = {
            'pushes': int(f['pushes']), 'slack': int(f['slack']),
            'greedy': f['greedy'] in ('opt', 'yes'), 'orders': f['orders'] in ('opt', 'yes'),
            'idle': int(f['idle']), 'reach': int(f['reach']), 'touched': int(f['share']),
            'ms': float(f['ms']), 'unbound': ' '.join(unbound) or '-',
        }
    return out


def wall_bits(grid):
    bits = 0
    for r in range(ROWS):
        for c in range(COLS):
            if grid[r][c] in '#=':
                bits |= 1 << (r * COLS + c)
    return bits


def variants(rows):
    out = set()
    for flip_r in (False, True):
        for flip_c in (False, True):
            h = rows[::-1] if flip_r else rows
            h = [row[::-1] for row in h] if flip_c else h
            for dr in range(ROWS):
                for dc in range(COLS):
                    out.add(wall_bits([h[(r + dr) % ROWS][dc:] + h[(r + dr) % ROWS][:dc]
                                       for r in range(ROWS)]))
    return out


def open_edge(rows):
    return any(rows[0][c] not in '#=+' and rows[-1][c] not in '#=+' for c in range(COLS)) or \
        any(r[0] not in '#=+' and r[-1] not in '#=+' for r in rows)


def mechanic(rows):
    text = ''.join(rows)
    for ch, name in (('^v<>', 'arrow'), ('%', 'crumbling'), (':', 'player-only'), ('+', 'hidden')):
        if any(x in text for x in ch):
            return name
    return 'wrap' if open_edge(rows) else 'plain'


def main():
    tutorial, header, out, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    tut = read_levels(tutorial)
    chosen = [variants(rows) for rows, _ in tut.values()]
    pool = []
    for path in files:
        levels = read_levels(path)
        name = re.sub(r'\.txt$', '.out', path)
        measures = read_measures(name) if levels else {}
        for n, (rows, sol) in levels.items():
            m = measures.get(n)
            if not m or m['unbound'] != '-' or m['idle'] or m['ms'] > 2000:
                continue
            if m['reach'] > T['SmallRoom'] and m['touched'] < T['TouchedShare']:
                continue
            pool.append({'rows': rows, 'sol': sol, 'm': m, 'kind': mechanic(rows),
                         'from': '%s %d' % (path.split('/')[-1], n)})

    def quality(p):
        m = p['m']
        return (not m['greedy']) * 20 + (not m['orders']) * 10 + 4 * m['slack'] + m['pushes'] / 4

    # Special cells first (every one binds), then the wrap to its quota, then the best of the rest.
    order = sorted(pool, key=lambda p: -quality(p))
    order = [p for p in order if p['kind'] not in ('wrap', 'plain')] + \
        [p for p in order if p['kind'] == 'wrap'] + [p for p in order if p['kind'] == 'plain']
    picked, wraps, easy = [], 0, 0
    for p in order:
        if len(picked) >= 90:
            break
        if p['kind'] == 'wrap' and wraps >= WRAP_LEVELS:
            continue
        if p['m']['greedy'] and easy >= 20:
            continue
        w = wall_bits(p['rows'])
        if any(min((v ^ w).bit_count() for v in vs) <= T['WallsApart'] for vs in chosen):
            continue
        chosen.append(variants(p['rows']))
        picked.append(p)
        wraps += p['kind'] == 'wrap'
        easy += p['m']['greedy']

    # The ramp: the greedy's levels go in 11-30; then swaps between groups of ten until the
    # medians of pushes and of slack never fall from one group to the next (the tutorial's
    # medians first), 61-100 have a median slack of at least 4 and the orders fail on at least
    # half of them. Within a group, by slack and then pushes.
    def key(p):
        return (p['m']['slack'], p['m']['pushes'])
    ramp = sorted([p for p in picked if p['m']['greedy']], key=key) + \
        sorted([p for p in picked if not p['m']['greedy']], key=key)

    def faults(r):
        pm = [TUTORIAL_MEDIANS[0]] + [statistics.median(x['m']['pushes'] for x in r[g:g + 10])
                                      for g in range(0, len(r), 10)]
        sm = [TUTORIAL_MEDIANS[1]] + [statistics.median(x['m']['slack'] for x in r[g:g + 10])
                                      for g in range(0, len(r), 10)]
        bad = sum(max(0, pm[i] - pm[i + 1]) for i in range(len(pm) - 1))
        bad += 10 * sum(max(0, sm[i] - sm[i + 1]) for i in range(len(sm) - 1))
        late = r[50:]
        bad += 10 * max(0, 4 - statistics.median(x['m']['slack'] for x in late))
        bad += 5 * max(0, sum(x['m']['orders'] for x in late) - len(late) // 2)
        bad += 100 * sum(x['m']['greedy'] for x in r[20:])
        # Gently: pushes that rise too.
        bad += 0.01 * sum(max(0, pm[i] + 2 - pm[i + 1]) for i in range(len(pm) - 1))
        return bad
    rng = random.Random(1)
    best = faults(ramp)
    for _ in range(40000):
        if best == 0:
            break
        i, j = rng.randrange(len(ramp)), rng.randrange(len(ramp))
        if i // 10 == j // 10:
            continue
        ramp[i], ramp[j] = ramp[j], ramp[i]
        f = faults(ramp)
        if f <= best:
            best = f
        else:
            ramp[i], ramp[j] = ramp[j], ramp[i]
    ramp = [x for g in range(0, len(ramp), 10) for x in sorted(ramp[g:g + 10], key=key)]
    sys.stderr.write('ramp faults left: %.2f\n' % best)

    text = open(header).read().rstrip('\n') + '\n'
    n = 0
    for rows, sol in tut.values():
        n += 1
        text += '\nlevel %d\n%s\nsolution %s\n' % (n, '\n'.join(rows), sol)
    for p in ramp:
        n += 1
        text += '\nlevel %d\n%s\nsolution %s\n' % (n, '\n'.join(p['rows']), p['sol'])
    open(out, 'w').write(text)
    kinds = {}
    for p in picked:
        kinds[p['kind']] = kinds.get(p['kind'], 0) + 1
    sys.stderr.write('%d levels from a pool of %d; %s\n' % (n, len(pool), kinds))
    for g in range(0, len(ramp), 10):
        grp = ramp[g:g + 10]
        sys.stderr.write('%d-%d pushes %.1f slack %.1f greedy solves %d orders solve %d\n' % (
            g + 11, g + 20, statistics.median(p['m']['pushes'] for p in grp),
            statistics.median(p['m']['slack'] for p in grp), sum(p['m']['greedy'] for p in grp),
            sum(p['m']['orders'] for p in grp)))


if __name__ == '__main__':
    main()
