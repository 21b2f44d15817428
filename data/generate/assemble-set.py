#!/usr/bin/env python3
"""Assembles the shipped set of 100 levels from the designers' candidate files and the levels
kept from the set before, and writes the level source.

usage: assemble-set.py OUT.txt [--measured DIR] [--seed N] [--also FILE,...]

Run from the top of the tree after building build/bin/quadrillo-levels. Every input file is a
level source whose levels carry their notes on the comment lines directly above them
("; idea: ...", "; built on: ...", "; meant for: ..."). Each file is measured with
`quadrillo-levels measure FILE --jobs 2` (kept in DIR, default build/assemble, and measured again
when the file is newer) and read by the named fields (fields.py), never by position.

How the set is made:
1. Levels 1-8 are tutorial.txt's; 9 and 10 the candidates meant for "tutorial 9" and
   "tutorial 10" where a designer gave one (else tutorial.txt's).
2. A candidate may be placed at level n when it holds every rule of the set that a measure gives
   for one level there (the figures from `quadrillo-levels thresholds`): proven within the time,
   every special kind on it binds hard (the wrap where the proof crosses an edge), no mix-up of
   crumbling and player-only floor, reachable cells per block within the most, an idea in its
   notes; after 20 touched share and walk slack; after 30 the greedy fails; after 50 pushes and
   blocks. No two rooms within the walls-apart figure.
3. The candidates are taken by how rare their kind is (so every mechanic reaches its count),
   then by depth; then ordered by depth, and a search of swaps makes the medians by ten of
   pushes, slack, walk slack and block changes never fall, keeps no more than two levels in a
   row built on one kind, and puts the showpiece last.
4. Levels that hold every rule come first; where fewer than 90 lie apart, the levels of the set
   before as they were (levels-before.txt) that lie apart from all placed fill in, and only then
   levels that clash; the script says which rule each placed level breaks (the report's
   criteria say it too)."""

import os
import random
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fields  # noqa: E402

TOOL = 'build/bin/quadrillo-levels'
HERE = os.path.dirname(os.path.abspath(__file__))
TUTORIAL = os.path.join(HERE, 'tutorial.txt')
CANDIDATES = [os.path.join(HERE, name) for name in (
    'levels-crumbling-player-only.txt', 'levels-arrows-hidden.txt', 'levels-wrap-deep.txt',
    'levels-exam-apart.txt', 'levels-special-apart.txt', 'levels-arrows-apart.txt',
    'levels-crumbling-apart-a.txt', 'levels-crumbling-apart-b.txt', 'levels-arrows-deep.txt',
    'levels-player-only-apart.txt', 'levels-wrap-shapes.txt', 'levels-deep-late.txt',
    'levels-kept.txt')]  # a file not there yet is passed over
# The set before, as it was: only to fill places where too few candidates lie apart.
BEFORE = os.path.join(HERE, 'levels-before.txt')
ROWS, COLS = 16, 24
SameRoom = 8  # rooms whose walls differ in at most this many cells are one room drawn again
WALLS = '#='


def read_source(path):
    """[(number, notes, rows, solution)] of a level source, notes as written (without ';')."""
    out, notes, pending = [], [], []
    lines = open(path).read().split('\n')
    i = 0
    while i < len(lines):
        line = lines[i].rstrip()
        if line.lstrip().startswith(';'):
            pending.append(line.lstrip()[1:].strip())
        elif not line.strip():
            pending = []
        elif line.startswith('level '):
            n = int(line.split()[1])
            notes, pending = pending, []
            rows = [lines[i + 1 + r].rstrip('\r') for r in range(ROWS)]
            i += ROWS
            sol = ''
            if i + 1 < len(lines) and lines[i + 1].startswith('solution'):
                sol = lines[i + 1].split(' ', 1)[1].strip() if ' ' in lines[i + 1] else ''
                i += 1
            out.append((n, notes, rows, sol))
        i += 1
    return out


def note(notes, name):
    for n in notes:
        if n.startswith(name + ':'):
            return n[len(name) + 1:].strip()
    return ''


def measured(path, folder):
    """The named fields of each level of `path`, measured once and kept beside."""
    os.makedirs(folder, exist_ok=True)
    out = os.path.join(folder, os.path.basename(path).replace('.txt', '.out'))
    if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(path) or \
            os.path.getmtime(out) < os.path.getmtime(TOOL):
        with open(out + '.part', 'w') as f:
            subprocess.run(['nice', '-n', '10', TOOL, 'measure', path, '--jobs', '2'], stdout=f,
                           check=False)
        os.replace(out + '.part', out)
    return fields.read_fields(out)


def close_pairs(paths):
    """{((path, n), (path, m)): walls} pairs of levels whose walls differ in no more than the set allows, from
    `quadrillo-levels pairs` (mirrors and wrap shifts included)."""
    res = subprocess.run([TOOL, 'pairs'] + paths, capture_output=True, text=True, check=True)
    out = {}
    for line in res.stdout.split('\n'):
        f = dict(w.split('=', 1) for w in line.split() if '=' in w)
        if f:
            other, m = f['other'].rsplit(':', 1)
            out[((f['file'], int(f['level'])), (other, int(m)))] = int(f['walls'])
    return out


class Level:
    def __init__(self, source, number, notes, rows, solution, f):
        self.source, self.number, self.notes, self.rows, self.solution = \
            source, number, notes, rows, solution
        self.f = f
        self.ok = f.get('status') == 'solved'
        self.built = note(notes, 'built on').split(' ')[0].split('|')[0].strip() or \
            f.get('built', 'plain')
        self.meant = note(notes, 'meant for')
        self.idea = note(notes, 'idea')
        # A level its designer or a player took out ("; cut: why"), or one redrawn elsewhere.
        self.cut = note(notes, 'cut')

    def num(self, name):
        return int(self.f[name]) if self.ok else 0

    def fnum(self, name):
        return float(self.f[name]) if self.ok else 0.0

    def weak_kinds(self):
        out = []
        for k in fields.kinds(self.f):
            if k == 'wrap' and self.f.get('wrap.used') != '1':
                continue
            if self.f.get(k + '.hard') != '1':
                out.append(k)
        return out

    def misses(self, at, T):
        """The rules of one level this one breaks when placed at level `at`."""
        if not self.ok:
            return ['not proven']
        m = []
        if self.fnum('ms') > T['LevelSeconds'] * 1000:
            m.append('slow')
        if self.weak_kinds():
            m.append('binds weakly: ' + ','.join(self.weak_kinds()))
        if self.f.get('mixup') == '1':
            m.append('mix-up')
        if 'hidden' in fields.kinds(self.f) and self.f.get('hiddenfair') != '1':
            m.append('hidden wall met too late')
        if self.fnum('perblock') > T['MostPerBlock']:
            m.append('reach per block')
        if not self.idea:
            m.append('no idea')
        if self.num('idle'):
            m.append('idle block')
        if at > T['EarlyLevels']:
            if self.num('share') < T['DenseShare']:
                m.append('touched share')
            if self.num('wslack') < T['LeastSlack']:
                m.append('walk slack')
            if self.num('slack') < T['LeastSlack']:
                m.append('slack')
        if at > T['GreedyFrom'] and self.f.get('greedy') in ('opt', 'yes'):
            m.append('greedy solves')
        if at > T['RampFrom'] and (self.num('pushes') < T['RampPushes'] or
                                   self.num('blocks') < T['RampBlocks']):
            m.append('small for the late levels')
        return m

    def depth(self):
        return self.num('wslack') * 2 + self.num('pushes') / 3 + self.num('changes')

    def name(self):
        return '%s %d' % (os.path.basename(self.source), self.number)


def hard_kinds(lv):
    """The special kinds that bind hard on a level (the wrap only where the proof crosses an
    edge): what the set's count of levels per mechanic counts."""
    return {k for k in fields.kinds(lv.f) if lv.f.get(k + '.hard') == '1'
            and not (k == 'wrap' and lv.f.get('wrap.used') != '1')}


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    out_path = args[0]
    folder = 'build/assemble'
    seed = 1
    if '--measured' in args:
        folder = args[args.index('--measured') + 1]
    if '--seed' in args:
        seed = int(args[args.index('--seed') + 1])
    candidates = CANDIDATES
    if '--also' in args:  # more candidate files, for trying a set out
        candidates = CANDIDATES + args[args.index('--also') + 1].split(',')
    T = fields.thresholds(TOOL)
    rng = random.Random(seed)

    def load(path):
        if not os.path.exists(path):
            return []
        f = measured(path, folder)
        return [lv for lv in (Level(path, n, notes, rows, sol, f.get(n, {}))
                              for n, notes, rows, sol in read_source(path)) if not lv.cut]

    tutorial = load(TUTORIAL)
    pool = []
    for path in candidates:
        pool += load(path)
    before = [lv for lv in load(BEFORE) if lv.ok]

    # 1. The tutorial, 9 and 10 from the candidates where given.
    start = tutorial[:10]
    for slot in (9, 10):
        # The fairest first: fewest rules missed, then not both crumbling and player-only floor
        # on the board (a player new to them may take one for the other).
        given = sorted((lv for lv in pool if lv.meant == 'tutorial %d' % slot and lv.ok),
                       key=lambda lv: (len(lv.misses(slot, T)),
                                       {'crumbling', 'player-only'} <= set(fields.kinds(lv.f))))
        if given:
            start[slot - 1] = given[0]
            pool = [lv for lv in pool if lv is not given[0]]
    pool = [lv for lv in pool if not lv.meant.startswith('tutorial')]
    showpieces = [lv for lv in pool if lv.meant == 'showpiece' and not lv.misses(100, T)]

    # 2. Who may be placed at all, and how badly each misses its best place.
    def best_misses(lv):
        return min((len(lv.misses(at, T)), at) for at in (15, 25, 40, 60))

    rare = {}
    for lv in pool:
        rare[lv.built] = rare.get(lv.built, 0) + 1

    def motifs(lv):
        """Starts boxed in or between two blocks, long runs of one push: the set allows few."""
        return (lv.num('free') <= T['BoxedInStart']) + lv.num('between') + \
            (lv.num('run') >= T['LongRun'])

    def priority(lv):
        return (best_misses(lv)[0], motifs(lv),
                rare.get(lv.built, 99) if lv.built != 'plain' else 99, -lv.depth())

    pool = [lv for lv in pool if lv.ok]
    close = close_pairs([TUTORIAL] + [p for p in candidates if os.path.exists(p)] + [BEFORE])
    clash, same = {}, {}
    for (a, b), walls in close.items():
        clash.setdefault(a, set()).add(b)
        clash.setdefault(b, set()).add(a)
        if walls <= SameRoom:  # one room drawn again (a level reworked): never both
            same.setdefault(a, set()).add(b)
            same.setdefault(b, set()).add(a)

    def key(lv):
        return (lv.source, lv.number)

    # Fewer clashes first among equals, so one room does not shut out several.
    pool.sort(key=lambda lv: priority(lv) + (len(clash.get(key(lv), ())),))
    chosen = list(start)
    taken = {key(lv) for lv in chosen}

    # The levels that hold every rule somewhere: as many as lie apart from each other, rare
    # kinds counting more. Greedy passes in shuffled orders (by clashes, with noise); the best
    # pass is taken.
    clean = [lv for lv in pool if best_misses(lv)[0] == 0]
    # The kinds the set needs a count of levels for weigh the most.
    weight = {k[len('levels.'):]: 4.0 for k in T if k.startswith('levels.')}
    need = {k[len('levels.'):]: v for k, v in T.items() if k.startswith('levels.')}
    caps = {'boxed': T['MostBoxedIn'], 'between': T['MostBetween'], 'run': T['MostLongRuns']}

    def motif_set(lv):
        m = set()
        if lv.num('free') <= T['BoxedInStart']:
            m.add('boxed')
        if lv.num('between'):
            m.add('between')
        if lv.num('run') >= T['LongRun']:
            m.add('run')
        return m

    def value(levels):
        """How good a choice of levels is for the set as a whole: every mechanic up to the
        count it needs, the deep levels the late part needs, the reach per block's median, and
        then the depth of each level."""
        v = 0.0
        for kind, least in need.items():
            v += 10 * min(least, sum(kind in hard_kinds(lv) for lv in levels))
        deep = sum(lv.num('wslack') >= T['DeepWalkSlack'] and lv.num('pushes') >= T['RampPushes']
                   and lv.num('blocks') >= T['RampBlocks'] for lv in levels)
        v += 5 * min(deep, T['DeepLevels'] + 3)
        if statistics.median(lv.fnum('perblock') for lv in levels) > T['MedianPerBlock']:
            v -= 50
        # The wrap in more shapes than the one-wide tunnel.
        crossing = [lv.f.get('wrapshape') for lv in levels if 'wrap' in hard_kinds(lv)]
        v -= 10 * max(0, crossing.count('tunnel') * 100 - T['MostTunnelShare'] * len(crossing)) / 100
        v += 10 * min(T['WrapShapes'], len(set(crossing)))
        return v + sum(1 + lv.depth() / 100 for lv in levels)

    used = {m: sum(m in motif_set(lv) for lv in chosen) for m in caps}
    best_pick, best_value = [], -1e9
    for attempt in range(1000):
        order = sorted(clean, key=lambda lv: len(clash.get(key(lv), ())) + rng.random() * 4 -
                       weight.get(lv.built, 1))
        if attempt == 0:
            order = list(clean)
        pick, picked, count = [], set(taken), dict(used)
        for lv in showpieces[:1] + order:
            if len(chosen) + len(pick) >= 100:
                break
            if key(lv) in picked or clash.get(key(lv), set()) & picked:
                continue
            # The few starts boxed in or between two blocks, and long runs, the set allows.
            if any(count[m] >= caps[m] for m in motif_set(lv)):
                continue
            for m in motif_set(lv):
                count[m] += 1
            pick.append(lv)
            picked.add(key(lv))
        v = value(chosen + pick)
        if v > best_value:
            best_pick, best_value = pick, v

    # Then swaps: a level left out comes in where the placed ones it clashes with (at most
    # two) go out and the choice as a whole gets better; the freed places are filled again.
    def fits(lv, pick):
        keys = {key(o) for o in pick} | taken
        if key(lv) in keys or clash.get(key(lv), set()) & keys:
            return False
        counts = {m: sum(m in motif_set(o) for o in chosen + pick) for m in caps}
        return len(chosen) + len(pick) < 100 and \
            not any(counts[m] >= caps[m] for m in motif_set(lv))

    better = True
    while better:
        better = False
        for lv in clean:
            if lv in best_pick or clash.get(key(lv), set()) & taken:
                continue
            out = [o for o in best_pick if key(o) in clash.get(key(lv), set())]
            if len(out) > 2:
                continue
            trial = [o for o in best_pick if o not in out]
            if not fits(lv, trial):
                continue
            trial.append(lv)
            for other in clean:
                if other not in trial and fits(other, trial):
                    trial.append(other)
            v = value(chosen + trial)
            if v > best_value + 1e-9:
                best_pick, best_value, better = trial, v, True
    for lv in best_pick:
        chosen.append(lv)
        taken.add(key(lv))
    for lv in showpieces[:1] + [lv for lv in pool if lv not in showpieces[:1]]:
        if len(chosen) >= 100:
            break
        if key(lv) in taken:
            continue
        near = clash.get(key(lv), set()) & taken
        if near:
            print('apart: %s within %d wall cells of %s' % (
                lv.name(), T['WallsApart'], ', '.join('%s %d' % (os.path.basename(f), n)
                                                     for f, n in sorted(near))), file=sys.stderr)
            continue
        chosen.append(lv)
        taken.add(key(lv))
    def fill(levels, kept_from):
        """Places the levels in turn until the set is full, passing over each that one of
        `kept_from`'s pairs ties to a level already placed."""
        for lv in levels:
            if len(chosen) >= 100:
                break
            if kept_from.get(key(lv), set()) & taken:
                continue
            chosen.append(lv)
            taken.add(key(lv))

    if len(chosen) < 100:
        # Too few rooms apart: the levels of the set before, as they were, that lie apart from
        # every placed one (their rooms were apart from each other), fewest misses first.
        print('only %d candidates apart: the set before fills in' % len(chosen), file=sys.stderr)
        fill(sorted(before, key=priority), clash)
    if len(chosen) < 100:
        # Still too few: the levels that clash with the fewest placed ones (the report's
        # criteria then name the closest pair).
        print('only %d levels apart: %d more that clash' % (len(chosen), 100 - len(chosen)),
              file=sys.stderr)
        left = [lv for lv in pool + before
                if key(lv) not in taken and not same.get(key(lv), set()) & taken]
        left.sort(key=lambda lv: (len(clash.get(key(lv), set()) & taken),) + priority(lv))
        fill(left, same)
    if len(chosen) < 100:
        sys.exit('only %d levels can be placed: the set needs 100' % len(chosen))
    for lv in chosen[10:]:
        print('chosen: %s' % lv.name(), file=sys.stderr)
    rest = chosen[10:]
    # The finale: among the top few of the set by walk slack and by block changes, the
    # designer's showpiece where it is one of them, else the deepest such level.
    def rank(lv, name):
        return 1 + sum(other.num(name) > lv.num(name) for other in chosen)

    top = [lv for lv in rest if lv.num('pushes') >= T['RampPushes'] and
           lv.num('blocks') >= T['RampBlocks'] and rank(lv, 'wslack') <= T['ShowpieceRank'] and
           rank(lv, 'changes') <= T['ShowpieceRank']]
    given = showpieces[0] if showpieces and showpieces[0] in rest else None
    if given in top or (given and not top):
        show = given
    elif top:
        show = max(top, key=lambda lv: (lv.num('wslack') + lv.num('changes'), lv.num('pushes')))
    else:
        show = max(rest, key=lambda lv: (lv.num('wslack') + lv.num('changes'), lv.num('pushes')))
    print('showpiece: %s (walk slack rank %d, block changes rank %d)' % (
        show.name(), rank(show, 'wslack'), rank(show, 'changes')), file=sys.stderr)

    # 3. The order of 11-100: by depth, then swaps until the rules of the order hold.
    rest.sort(key=lambda lv: lv.depth())
    rest.remove(show)
    rest.append(show)

    def cost(order):
        full = start + order
        c = 0
        for i, lv in enumerate(order):
            c += 10 * len(lv.misses(i + 11, T))
            # The designer's word on where a level belongs counts a little.
            c += (lv.meant.startswith('early') and i + 11 > 50) + \
                (lv.meant.startswith('late') and i + 11 <= 50)
        for name in ('pushes', 'slack', 'wslack', 'changes'):
            meds = [statistics.median(lv.num(name) for lv in full[g:g + 10])
                    for g in range(0, 100, 10)]
            c += 5 * sum(max(0, a - b) for a, b in zip(meds, meds[1:]))
        for i in range(2, len(full)):
            b = full[i].built
            if b != 'plain' and b == full[i - 1].built == full[i - 2].built:
                c += 8
        late = [lv.num('wslack') for lv in full[T['LateFrom'] - 1:]]
        c += 3 * max(0, T['LateMedianWalkSlack'] - statistics.median(late))
        c += 3 * max(0, T['DeepLevels'] - sum(w >= T['DeepWalkSlack'] for w in late))
        c += 3 * max(0, T['LateMedianSlack'] -
                     statistics.median(lv.num('slack') for lv in full[T['LateFrom'] - 1:]))
        return c

    # Annealing over swaps of two places (the showpiece stays last): a worse order is taken
    # now and then while the temperature is high, the best order met is kept.
    import math
    now = best = cost(rest)
    best_order = list(rest)
    steps = 60000
    for step in range(steps):
        if best == 0:
            break
        heat = 4.0 * (1 - step / steps) + 0.05
        i, j = rng.randrange(89), rng.randrange(89)
        if i == j:
            continue
        rest[i], rest[j] = rest[j], rest[i]
        c = cost(rest)
        if c <= now or rng.random() < math.exp((now - c) / heat):
            now = c
            if c < best:
                best, best_order = c, list(rest)
        else:
            rest[i], rest[j] = rest[j], rest[i]
    rest = best_order
    final = start + rest

    # 4. What still misses, said.
    for at, lv in enumerate(final, 1):
        m = lv.misses(at, T) if at > 10 else []
        if m:
            print('level %d (%s) breaks: %s' % (at, lv.name(), '; '.join(m)), file=sys.stderr)
    print('order cost %s' % best, file=sys.stderr)

    header = []
    if os.path.exists(out_path):
        for line in open(out_path).read().split('\n'):
            if line.startswith('level '):
                break
            header.append(line)
        while header and header[-1].lstrip().startswith(';'):
            header.pop()  # the notes of the old level 1
        while header and not header[-1].strip():
            header.pop()
    text = '\n'.join(header) + '\n'
    for at, lv in enumerate(final, 1):
        text += '\n'
        if lv.idea:
            text += '; idea: %s\n' % lv.idea
        text += '; built on: %s\n' % lv.built
        text += '; from: %s\n' % lv.name()
        text += 'level %d\n' % at
        text += '\n'.join(lv.rows) + '\n'
        text += 'solution %s\n' % lv.solution
    with open(out_path + '.part', 'w') as f:
        f.write(text)
    os.replace(out_path + '.part', out_path)


if __name__ == '__main__':
    main()
