#!/usr/bin/env python3
"""Runs quorvane-bench in interleaved rounds and prints each benchmark's time as a ratio to its
reference, taken in the same round: every round runs every benchmark once, so whatever else the machine
does falls on a benchmark and its reference alike. Medians over the rounds, with the spread of the ratio.

Usage: bench/ratios.py [BUILD_DIR] [--rounds N] [--filter REGEX] [--core C]
"""
import argparse
import json
import statistics
import subprocess

REFERENCES = {
    'WholeReaderFrame': ('MemcpyFrame', 3.0),
    'WholeIntroFrame': ('MemcpyFrame', 2.0),
    'CopyBackgroundFrame': ('MemcpyFrame', 1.0),
    'PageCopyAndRender': ('PageBackgroundCopy', 3.0),
}
# The present's rows found changed against all rows scaled, per phase and size (no goal).
for phase in (0, 1):
    for size in ('800/600', '1440/1080'):
        REFERENCES['PresentChangedRows/%d/%s' % (phase, size)] = ('PresentAllRows/%d/%s' % (phase, size), None)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('build', nargs='?', default='build')
    ap.add_argument('--rounds', type=int, default=7)
    ap.add_argument('--filter', default='.')
    ap.add_argument('--core', help='pin to this core (taskset)')
    a = ap.parse_args()
    command = [a.build + '/quorvane-bench', '--benchmark_format=json', '--benchmark_min_time=0.2',
               '--benchmark_filter=' + a.filter]
    if a.core:
        command = ['taskset', '-c', a.core] + command
    rounds = []
    unit = 'ns'
    for _ in range(a.rounds):
        out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
        times = {}
        for b in json.loads(out)['benchmarks']:
            times[b['run_name']] = b['cpu_time']
            unit = b['time_unit']
        rounds.append(times)
    names = sorted(set().union(*rounds))
    print('%d interleaved rounds, medians' % a.rounds)
    for name in names:
        line = '%-34s %12.1f %s' % (name, statistics.median(r[name] for r in rounds if name in r), unit)
        ref, goal = REFERENCES.get(name, (None, None))
        ratios = sorted(r[name] / r[ref] for r in rounds if name in r and ref in r)
        if ratios:
            line += '   %.2f x %s (%.2f..%.2f)' % (statistics.median(ratios), ref, ratios[0], ratios[-1])
            if goal:
                line += ' (goal at most %.1f x)' % goal
        print(line)


if __name__ == '__main__':
    main()
