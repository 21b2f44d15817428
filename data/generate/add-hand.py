#!/usr/bin/env python3
"""Puts designs made in the hand-drawn rooms (rooms-hand.txt, hand-designs.sh) into a level
set in place of plain or colours-only levels of 35-100, so that arrows, crumbling floor,
player-only floor and the wrap come back through the whole game.

usage: add-hand.py LEVELS.txt LEVELS.out OUT.txt DESIGNS.txt...

LEVELS.out is `quadrillo-levels measure LEVELS.txt`; each DESIGNS.txt is read with its
DESIGNS.out beside it, as choose-set.py reads them. A design is taken under the same rules as
there (every special kind binds, no idle block, 40 % of a large room touched, the greedy
fails, slack at least 2), best first, one per room: it replaces the level of similar pushes and
slack whose removal keeps the ramp (medians by ten of pushes and slack never fall, 61-100 a
median slack of 4 with the one-journey-per-block player failing on half of them) and whose room
is the only one within 20 wall cells of it. At most PER_GROUP hand levels in a group of ten,
so that they spread over the game. The other levels keep their numbers."""

import os
import re
import runpy
import statistics
import sys
import types

# choose-set.py's readers and filters, loaded from beside this script (its name has a hyphen, so
# it cannot be imported by name); its own main part does not run.
choose = types.SimpleNamespace(**runpy.run_path(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), 'choose-set.py')))
T = choose.T  # the set's figures, from the built tool

FIRST = 35      # levels before this one stay
PER_GROUP = 3   # hand levels in one group of ten at most


def ramp_holds(ms):
    """ms: the measures of levels 1-100 in order. True when the medians by ten of pushes and of
    slack never fall (the tutorial's fixed medians first, as choose-set.py counts them) and
    61-100 keep their median slack of 4 with the orders failing on at least half."""
    groups = [ms[g:g + 10] for g in range(10, len(ms), 10)]
    pm = [choose.TUTORIAL_MEDIANS[0]] + [statistics.median(m['pushes'] for m in g) for g in groups]
    sm = [choose.TUTORIAL_MEDIANS[1]] + [statistics.median(m['slack'] for m in g) for g in groups]
    if any(pm[i] > pm[i + 1] or sm[i] > sm[i + 1] for i in range(len(pm) - 1)):
        return False
    late = ms[60:]
    return statistics.median(m['slack'] for m in late) >= 4 and \
        sum(m['orders'] for m in late) <= len(late) // 2


def main():
    levels_path, measures_path, out, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    levels = choose.read_levels(levels_path)
    measures = choose.read_measures(measures_path)
    numbers = sorted(levels)
    rows = [levels[n][0] for n in numbers]
    sols = [levels[n][1] for n in numbers]
    ms = [measures[n] for n in numbers]
    walls = [choose.variants(r) for r in rows]
    origin = ['set'] * len(rows)

    pool = []
    for path in files:
        found = choose.read_levels(path)
        m_all = choose.read_measures(re.sub(r'\.txt$', '.out', path)) if found else {}
        for n, (r, sol) in found.items():
            m = m_all.get(n)
            if not m or m['unbound'] != '-' or m['idle'] or m['ms'] > 2000:
                continue
            if (m['reach'] > T['SmallRoom'] and m['touched'] < T['TouchedShare']) or m['greedy'] or \
                    m['slack'] < T['LeastSlack']:
                continue
            pool.append({'rows': r, 'sol': sol, 'm': m, 'kind': choose.mechanic(r),
                         'from': '%s %d' % (os.path.basename(path), n)})

    def quality(p):
        m = p['m']
        return (p['kind'] not in ('wrap', 'plain')) * 20 + (not m['orders']) * 10 + \
            4 * m['slack'] + m['pushes'] / 4

    pool.sort(key=lambda p: -quality(p))
    taken = []
    for p in pool:
        w = choose.wall_bits(p['rows'])
        near = [i for i, vs in enumerate(walls) if min((v ^ w).bit_count() for v in vs) <= T['WallsApart']]
        if any(origin[i] != 'set' for i in near):
            continue  # this room (or one like it) is in already
        best = None
        for i in range(FIRST - 1, len(rows)):
            if origin[i] != 'set' or choose.mechanic(rows[i]) != 'plain':
                continue
            if any(j != i for j in near):
                continue
            group = i // 10
            if sum(origin[j] != 'set' for j in range(group * 10, group * 10 + 10)) >= PER_GROUP:
                continue
            trial = ms[:i] + [p['m']] + ms[i + 1:]
            if not ramp_holds(trial):
                continue
            cost = abs(ms[i]['pushes'] - p['m']['pushes']) + 2 * abs(ms[i]['slack'] - p['m']['slack'])
            if best is None or cost < best[0]:
                best = (cost, i)
        if best is None:
            continue
        i = best[1]
        taken.append((i + 1, p, ms[i]))
        rows[i], sols[i], ms[i], origin[i] = p['rows'], p['sol'], p['m'], p['from']
        walls[i] = choose.variants(p['rows'])

    text = open(levels_path).read()
    head = text[:text.index('\nlevel 1\n')].rstrip('\n') + '\n'
    for k, (r, sol) in enumerate(zip(rows, sols)):
        head += '\nlevel %d\n%s\nsolution %s\n' % (k + 1, '\n'.join(r), sol)
    open(out, 'w').write(head)
    for n, p, old in sorted(taken, key=lambda t: t[0]):
        sys.stderr.write('level %d: %s (%s, pushes %d slack %d) for a %s level (pushes %d slack %d)\n'
                         % (n, p['from'], p['kind'], p['m']['pushes'], p['m']['slack'], 'plain',
                            old['pushes'], old['slack']))
    sys.stderr.write('%d hand levels from a pool of %d\n' % (len(taken), len(pool)))


if __name__ == '__main__':
    main()
