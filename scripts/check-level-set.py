#!/usr/bin/env python3
"""Checks the shipped level set against the set's rules, from the named fields of
`quadrillo-levels report data/levels.txt --machine` (never from the report's own verdicts),
with the figures of `quadrillo-levels thresholds`.

usage: scripts/check-level-set.py [BUILD_DIR] [--levels FILE] [--known-short NAME,...]

Prints PASS or FAIL with the figure for each rule, and the proofs' times (a TIME line, for
the eye: speed is measured by bench/level-proofs.sh, not judged here). A rule named in
--known-short is one the shipped set is known to miss (its figure is printed and DEPARTURES.md
says by how much); every other rule must pass, or the exit status is 1."""

import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data',
                                'generate'))
import fields  # noqa: E402


# Each search's limit: far above what any level of the set needs on a quiet machine.
SEARCH_SECONDS = 120


def rules(levels, T):
    """[(name, passed, figure)] for the levels' fields, numbered 1-100."""
    out = []
    solved = {n: f for n, f in levels.items() if f['status'] == 'solved'}

    def num(f, name):
        return float(f[name])

    def listed(ns):
        return 'all' if not ns else 'not on ' + ' '.join(map(str, ns[:20]))

    def rule(name, bad):
        out.append((name, not bad, listed(bad)))

    rule('proven', [n for n, f in levels.items() if f['status'] != 'solved'])
    near = [(n, f['near'], int(f['neardist'])) for n, f in solved.items() if f['near'] != '-']
    closest = min(near, key=lambda x: x[2]) if near else (0, 0, 999)
    out.append(('walls apart', closest[2] > T['WallsApart'],
                'closest %s/%s at %d' % closest))
    late = lambda n: T['EarlyLevels'] < n  # noqa: E731
    rule('touched share after %d' % T['EarlyLevels'],
         [n for n, f in solved.items() if late(n) and num(f, 'share') < T['DenseShare']])
    med = statistics.median(num(f, 'perblock') for f in solved.values())
    out.append(('median reach per block', med <= T['MedianPerBlock'], 'median %.1f' % med))
    rule('reach per block', [n for n, f in solved.items() if num(f, 'perblock') > T['MostPerBlock']])
    rule('walk slack after %d' % T['EarlyLevels'],
         [n for n, f in solved.items() if late(n) and num(f, 'wslack') < T['LeastSlack']])
    last = [f for n, f in solved.items() if n >= T['LateFrom']]
    med = statistics.median(num(f, 'wslack') for f in last) if last else 0
    out.append(('median walk slack of the late levels', med >= T['LateMedianWalkSlack'],
                'median %.1f' % med))
    deep = sum(num(f, 'wslack') >= T['DeepWalkSlack'] for f in last)
    out.append(('deep late levels', deep >= T['DeepLevels'], '%d levels' % deep))
    meds = []
    for g in range(1, 101, 10):
        group = [num(f, 'changes') for n, f in solved.items() if g <= n < g + 10]
        if group:
            meds.append(statistics.median(group))
    out.append(('block changes rise by ten', meds == sorted(meds), ' '.join('%g' % m for m in meds)))
    weak = []
    hard = {}
    for n, f in solved.items():
        for k in fields.kinds(f):
            if k == 'wrap' and f.get('wrap.used') != '1':
                continue
            if f.get(k + '.hard') == '1':
                hard[k] = hard.get(k, 0) + 1
            elif not weak or weak[-1] != n:
                weak.append(n)
    rule('every kind binds hard', weak)
    for name, field, most, pick in (
            ('boxed-in starts', 'free', T['MostBoxedIn'], lambda v: v <= T['BoxedInStart']),
            ('starts between two blocks', 'between', T['MostBetween'], lambda v: v == 1),
            ('long runs of pushes', 'run', T['MostLongRuns'], lambda v: v >= T['LongRun'])):
        ns = [n for n, f in solved.items() if pick(num(f, field))]
        out.append((name, len(ns) <= most, '%d: %s' % (len(ns), ' '.join(map(str, ns)))))
    repeats = []
    order = sorted(levels)
    for i, n in enumerate(order):
        b = levels[n].get('built', 'plain')
        if b != 'plain' and i >= T['MostInARow'] and all(
                levels[order[i - k]].get('built') == b for k in range(1, T['MostInARow'] + 1)):
            repeats.append(n)
    rule('no more than %d in a row on one kind' % T['MostInARow'], repeats)
    counts = []
    enough = True
    for key, least in ((k, v) for k, v in T.items() if k.startswith('levels.')):
        kind = key[len('levels.'):]
        counts.append('%s %d/%d' % (kind, hard.get(kind, 0), least))
        enough = enough and hard.get(kind, 0) >= least
    out.append(('mechanics', enough, ', '.join(counts)))
    rule('no crumbling and player-only mix-up', [n for n, f in solved.items() if f['mixup'] == '1'])
    rule('hidden walls met first', [n for n, f in solved.items()
                                    if 'hidden' in fields.kinds(f) and f.get('hiddenfair') != '1'])
    shapes = {}
    for n, f in solved.items():
        if f.get('wrap.used') == '1' and f.get('wrapshape', '-') != '-':
            shapes[f['wrapshape']] = shapes.get(f['wrapshape'], 0) + 1
    crossing = sum(shapes.values())
    out.append(('wrap shapes', len(shapes) >= T['WrapShapes'] and
                shapes.get('tunnel', 0) * 100 <= T['MostTunnelShare'] * crossing,
                ', '.join('%s %d' % kv for kv in sorted(shapes.items())) or 'none'))
    rule('ideas', [n for n, f in solved.items() if f['idea'] != '1'])
    rule('late levels big enough', [n for n, f in solved.items() if n > T['RampFrom'] and (
        num(f, 'pushes') < T['RampPushes'] or num(f, 'blocks') < T['RampBlocks'])])
    if 100 in solved:
        f = solved[100]
        above_w = sum(num(g, 'wslack') > num(f, 'wslack') for g in solved.values())
        above_c = sum(num(g, 'changes') > num(f, 'changes') for g in solved.values())
        out.append(('showpiece', above_w < T['ShowpieceRank'] and above_c < T['ShowpieceRank'],
                    'walk slack rank %d, block changes rank %d' % (above_w + 1, above_c + 1)))
    rule('greedy fails after %d' % T['GreedyFrom'],
         [n for n, f in solved.items() if n > T['GreedyFrom'] and f['greedy'] in ('opt', 'yes')])
    return out


def main():
    args = sys.argv[1:]
    build = args[0] if args and not args[0].startswith('--') else 'build'
    levels = args[args.index('--levels') + 1] if '--levels' in args else 'data/levels.txt'
    known = set(args[args.index('--known-short') + 1].split(',')) if '--known-short' in args \
        else set()
    known.discard('')  # an empty list: every rule must pass
    tool = os.path.join(build, 'bin', 'quadrillo-levels')
    T = fields.thresholds(tool)
    # The proofs may take as long as they need here: how fast they are is the benchmark's
    # business (bench/level-proofs.sh), and a busy machine must not fail a sound set.
    res = subprocess.run([tool, 'report', levels, '--machine', '--jobs', '2', '--time-limit',
                          str(SEARCH_SECONDS)], capture_output=True, text=True)
    found = {int(f['level']): f for f in map(fields.parse_line, res.stdout.split('\n')) if f}
    if len(found) != 100:
        sys.exit('%s: %d levels measured, the set has 100' % (levels, len(found)))
    slow = [n for n, f in found.items() if f['status'] == 'solved' and
            float(f['ms']) > T['LevelSeconds'] * 1000]
    total = sum(float(f['ms']) for f in found.values() if f['status'] == 'solved') / 1000
    print('TIME  proofs: all %.1f s (the set aims at %d s), above %d s: %s' % (
        total, T['SetSeconds'], T['LevelSeconds'], ' '.join(map(str, slow)) or 'none'))
    passed_count = failed = shorts = 0
    names = set()
    for name, passed, figure in rules(found, T):
        names.add(name)
        short = not passed and name in known
        print('%s  %s: %s' % ('PASS' if passed else 'KNOWN' if short else 'FAIL', name, figure))
        passed_count += passed
        failed += not passed and not short
        shorts += short
    for name in known - names:
        print('FAIL  --known-short names no rule: %s' % name)
        failed += 1
    # A rule known short and met now says so, so that the list only ever shrinks.
    for name in known & names:
        if all(p for n, p, _ in rules(found, T) if n == name):
            print('FAIL  %s is met now: take it off --known-short' % name)
            failed += 1
    print('%d passed, %d failed, %d skipped' % (passed_count, failed, shorts))
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
