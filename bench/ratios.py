#!/usr/bin/env python3
"""Runs quorvane-bench and prints each benchmark's time as a ratio to its reference in the same run.

Usage: bench/ratios.py BUILD_DIR
"""
import json
import subprocess
import sys

REFERENCES = {
    'WholeReaderFrame': ('MemcpyFrame', 3.0),
    'WholeIntroFrame': ('MemcpyFrame', 2.0),
    'CopyBackgroundFrame': ('MemcpyFrame', 1.0),
    'PageCopyAndRender': ('PageBackgroundCopy', 3.0),
}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build'
    out = subprocess.run([build + '/quorvane-bench', '--benchmark_format=json',
                          '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true'],
                         capture_output=True, text=True, check=True).stdout
    times = {}
    for b in json.loads(out)['benchmarks']:
        if b.get('aggregate_name') == 'median':
            times[b['run_name']] = b['cpu_time'] if b['time_unit'] == 'ns' else b['cpu_time']
            unit = b['time_unit']
    for name, t in sorted(times.items()):
        line = '%-28s %12.1f %s' % (name, t, unit)
        if name in REFERENCES and REFERENCES[name][0] in times:
            ref, goal = REFERENCES[name]
            ratio = t / times[ref]
            line += '   %.2f x %s (goal at most %.1f x)' % (ratio, ref, goal)
        print(line)


if __name__ == '__main__':
    main()
