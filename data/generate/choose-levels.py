#!/usr/bin/env python3
"""Chooses levels 11-100 from the candidate files that make-candidates.sh writes, and puts them
into the level source in the order of the ramp.

usage: choose-levels.py CANDIDATE_FOLDER LEVELS.txt

Every mechanic gets its quota of levels whose solution leans on it (the .facts beside each
candidate file tell which); hidden walls and player-only floor count only from the obstacle
files, where the obstacle is known to make the level longer. The rest are picked to spread the
pushes from about 9 to 37, one or two levels from a room, the first room maker's rooms last.
The order is then by pushes and by search size together, so that every group of ten asks at
least as many pushes and as much search (medians) as the group before. Levels 1-10 and the
header of LEVELS.txt are kept as they are.
"""
import collections
import glob
import os
import re
import statistics
import sys

LEVELS = 90
MAX_NODES = 9000
KEEP = 50             # levels 11-60 stay as the first choice made them
DEEP_MAX_NODES = 16000  # every level proves in well under a second
DEEP_MIN_RATIO = 8      # search nodes per push of a deep candidate
DEEP_MIN_PUSHES = 24
DEEP_MIN_CHANGES = 3
QUOTAS = {'crumbling': 6, 'wrap': 6, 'player-only': 6, 'hidden-wall': 6, 'arrows': 7,
          'any-block': 6, 'any-target': 6, 'kinds': 6}
CANDIDATE = re.compile(r'; room (\d+) try (\d+): pushes (\d+) moves (\d+) changes (\d+) '
                       r'nodes (\d+) score ([\d.]+)[^\n]*\nlevel \d+\n((?:.{24}\n){16})'
                       r'solution (\S+)')
FACT = re.compile(r'\s*(\d+)\s+\d+\s+\d+\s+\d+\s+\d+\s+\d+\s+[\d.]+\s+(.*)')


def mirrors(rows):
    """The board and its mirror images, arrows turned with them."""
    turn_lr = str.maketrans('<>', '><')
    turn_tb = str.maketrans('^v', 'v^')
    out = set()
    for lr in (False, True):
        for tb in (False, True):
            image = rows[::-1] if tb else rows
            image = [r[::-1].translate(turn_lr) if lr else r for r in image]
            out.add(tuple(r.translate(turn_tb) if tb else r for r in image))
    return out


def load(folder):
    found, seen = [], set()
    paths = sorted(glob.glob(os.path.join(folder, '*.txt')),
                   key=lambda p: (os.path.basename(p).startswith('D'), p))
    for path in paths:
        tag = os.path.basename(path)[:-4]
        facts = {}
        if os.path.exists(path[:-4] + '.facts'):
            for line in open(path[:-4] + '.facts'):
                m = FACT.match(line)
                if m:
                    facts[int(m.group(1))] = m.group(2).split()
        for n, m in enumerate(CANDIDATE.finditer(open(path).read()), 1):
            room, _, pushes, moves, changes, nodes, _, board, solution = m.groups()
            rows = board.strip('\n').split('\n')
            images = mirrors(rows)
            if images & seen:
                continue
            seen |= images
            found.append(dict(tag=tag, room=(tag, int(room)), pushes=int(pushes),
                              changes=int(changes), nodes=int(nodes), rows=rows,
                              solution=solution, mech=facts.get(n, [])))
    return found


def counts_for(mech, c):
    if mech not in c['mech']:
        return False
    if mech == 'hidden-wall':
        return c['tag'].startswith('X-hidden')
    if mech == 'player-only':
        return c['tag'].startswith('X-po') or c['tag'].startswith('M-player-only')
    return True


def choose(pool):
    chosen, used = [], collections.Counter()

    def take(c):
        chosen.append(c)
        used[c['room']] += 1

    for mech, quota in QUOTAS.items():
        have = sum(1 for c in chosen if mech in c['mech'])
        ranked = sorted((c for c in pool if counts_for(mech, c)),
                        key=lambda c: (c['tag'] == 'A101', -(c['pushes'] + 2 * c['changes'])))
        for round_ in range(3):
            for c in ranked:
                if have >= quota:
                    break
                if c in chosen or used[c['room']] > round_:
                    continue
                take(c)
                have += 1
    wanted = [round(9 + (37 - 9) * (i / (LEVELS - 1)) ** 1.1) for i in range(LEVELS)]
    for c in chosen:
        wanted.pop(min(range(len(wanted)), key=lambda k: abs(wanted[k] - c['pushes'])))
    for want in sorted(wanted, reverse=True):
        best = None
        for round_ in range(3):
            free = [c for c in pool if c not in chosen and used[c['room']] <= round_]
            if free:
                best = min(free, key=lambda c: (abs(c['pushes'] - want) +
                                                (3 if c['tag'] == 'A101' else 0), c['nodes']))
                if abs(best['pushes'] - want) <= 3 or round_ == 2:
                    break
        take(best)
    return chosen


def medians(levels):
    return [(statistics.median(c['pushes'] for c in levels[g:g + 10]),
             statistics.median(c['nodes'] for c in levels[g:g + 10]))
            for g in range(0, len(levels), 10)]


def ramps(levels, before=()):
    m = list(before[-1:]) + medians(levels)
    return all(b[0] >= a[0] and b[1] >= a[1] for a, b in zip(m, m[1:])) and m[-1][0] >= 30


def deepen(levels, deep):
    """Swaps deep candidates into levels[KEEP:], shallowest levels out first."""
    head, tail = levels[:KEEP], list(levels[KEEP:])

    def count(mech, ls):
        return sum(1 for c in ls if counts_for(mech, c))

    ranked = sorted(deep, key=lambda c: (-c['nodes'] / c['pushes'], c['tag'], c['room']))
    rooms = collections.Counter()
    for d in ranked:
        if rooms[d['room']] >= 1:
            continue
        outs = sorted((c for c in tail if not c['tag'].startswith('D')),
                      key=lambda c: (c['nodes'] / c['pushes'], c['pushes']))
        for c in outs:
            after = [x for x in tail if x is not c] + [d]
            if all(count(m, head + after) >= q for m, q in QUOTAS.items()):
                tail = after
                rooms[d['room']] += 1
                break
    return head, tail


def order(chosen, before=()):
    def ranks(key):
        r = [0] * len(chosen)
        for k, i in enumerate(sorted(range(len(chosen)), key=lambda i: key(chosen[i]))):
            r[i] = k
        return r
    by_pushes = ranks(lambda c: (c['pushes'], c['nodes']))
    by_nodes = ranks(lambda c: (c['nodes'], c['pushes']))
    for tenths in range(10, -1, -1):
        w = tenths / 10
        idx = sorted(range(len(chosen)), key=lambda i: w * by_pushes[i] + (1 - w) * by_nodes[i])
        levels = [chosen[i] for i in idx]
        if ramps(levels, before):
            break
    else:
        sys.exit('no order gives a ramp')
    out = []
    for g in range(0, len(levels), 10):
        out += sorted(levels[g:g + 10], key=lambda c: (c['pushes'], c['nodes']))
    return out


def main():
    folder, source = sys.argv[1], sys.argv[2]
    found = load(folder)
    pool = [c for c in found if not c['tag'].startswith('D')
            and c['pushes'] >= 7 and c['changes'] >= 1 and c['nodes'] <= MAX_NODES]
    deep = [c for c in found if c['tag'].startswith('D')
            and c['pushes'] >= DEEP_MIN_PUSHES and c['changes'] >= DEEP_MIN_CHANGES
            and c['nodes'] <= DEEP_MAX_NODES and c['nodes'] >= DEEP_MIN_RATIO * c['pushes']]
    first50, last40 = deepen(order(choose(pool)), deep)
    levels = first50 + order(last40, medians(first50))
    text = open(source).read()
    head = text.split('\nlevel 1\n')[0].rstrip('\n') + '\n'
    first = re.findall(r'level (\d+)\n((?:.{24}\n){16})solution (\S*)\n', text)[:10]
    out = head
    for n, board, solution in first:
        out += '\nlevel %s\n%ssolution %s\n' % (n, board, solution)
    for n, c in enumerate(levels, 11):
        out += '\nlevel %d\n%s\nsolution %s\n' % (n, '\n'.join(c['rows']), c['solution'])
    open(source, 'w').write(out)
    for g, (p, n) in zip(range(11, 101, 10), medians(levels)):
        print('levels %d-%d: median pushes %.1f, nodes %.0f' % (g, g + 9, p, n))


if __name__ == '__main__':
    main()
