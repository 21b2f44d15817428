#!/usr/bin/env python3
"""Runs two builds' quadrillo-bench in turn, a few rounds, and prints each benchmark's median
CPU time for both, with the counters that must agree (nodes, pushes, memory) checked.

  bench/compare-bench.py OLD/quadrillo-bench NEW/quadrillo-bench [--filter REGEX] [--rounds N]

Taking the builds in turn spreads the load of a shared machine over both."""
import argparse
import collections
import re
import statistics
import subprocess
import sys

LINE = re.compile(r"^(BM_\S+)\s+[\d.]+ \w+\s+([\d.]+) (\w+)\s+\d+\s*(.*)$")
SAME = ("nodes", "pushes", "memory_MB", "solved")


def run(binary, pattern, min_time):
    out = subprocess.run([binary, f"--benchmark_filter={pattern}",
                          f"--benchmark_min_time={min_time}"],
                         capture_output=True, text=True, check=True).stdout
    results = {}
    for line in out.splitlines():
        m = LINE.match(line)
        if m:
            counters = dict(kv.split("=", 1) for kv in m.group(4).split() if "=" in kv)
            results[m.group(1)] = (float(m.group(2)), m.group(3), counters)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--filter", default="BM_ShippedLevel/.*/limit_MB:2048|BM_Solve/level:5/optimal:1")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--min-time", default="0.3")
    args = parser.parse_args()
    times = collections.defaultdict(list)
    counters, units = {}, {}
    differ = False
    for _ in range(args.rounds):
        for which, binary in (("old", args.old), ("new", args.new)):
            for name, (cpu, unit, c) in run(binary, args.filter, args.min_time).items():
                times[(name, which)].append(cpu)
                kept = {k: c[k] for k in SAME if k in c}
                other = counters.setdefault(name, kept)
                if other != kept:
                    differ = True
                    print(f"{name}: {which} gives {kept}, the other {other}", file=sys.stderr)
                units[name] = unit
    for name in sorted({n for n, _ in times}):
        old = statistics.median(times[(name, "old")])
        new = statistics.median(times[(name, "new")])
        print(f"{name:44s} old {old:9.1f} new {new:9.1f} {units[name]} ({(new / old - 1) * 100:+.0f} %)"
              f"  {counters.get(name, {})}")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
