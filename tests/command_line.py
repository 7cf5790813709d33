#!/usr/bin/env python3
"""The program's command line: --help and --version answer without opening anything, anything else is
refused with one line on standard error and status 2. Run: command_line.py QUORVANE_BINARY VERSION
"""
import os
import subprocess
import sys

binary, version = sys.argv[1], sys.argv[2]
# Without a display the magazine itself would end with 255: a 0 proves nothing was opened.
env = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'SDL_VIDEODRIVER')}

CASES = [
    # arguments, status, what standard output starts with, what standard error is
    (['--help'], 0, 'Usage: quorvane [--help | --version]\n', ''),
    (['--version'], 0, f'quorvane {version}\n', ''),
    (['--version', '--help'], 0, 'Usage: quorvane', ''),
    (['--bogus'], 2, '', "quorvane: unknown argument '--bogus' (try --help)\n"),
    (['-h'], 2, '', "quorvane: unknown argument '-h' (try --help)\n"),
    (['--help', 'extra'], 2, '', "quorvane: unknown argument 'extra' (try --help)\n"),
    ([''], 2, '', "quorvane: unknown argument '' (try --help)\n"),
    (['a\x1b[2Jb\n'], 2, '', "quorvane: unknown argument 'a\\x1b[2Jb\\x0a' (try --help)\n"),
]

failures = []
for args, status, out, err in CASES:
    r = subprocess.run([binary] + args, env=env, capture_output=True, text=True, timeout=20)
    if r.returncode != status or not r.stdout.startswith(out) or (out == '' and r.stdout) or r.stderr != err:
        failures.append(f'{args!r}: status {r.returncode}, stdout {r.stdout[:60]!r}, stderr {r.stderr!r}')

# A help text that cannot be written is a failure, not a success.
with open('/dev/full', 'w') as full:
    r = subprocess.run([binary, '--help'], env=env, stdout=full, stderr=subprocess.DEVNULL, timeout=20)
    if r.returncode == 0:
        failures.append('--help into a full device ended with 0')

for f in failures:
    print('FAIL', f)
print(f'{len(CASES) + 1 - len(failures)} of {len(CASES) + 1} command-line cases pass')
sys.exit(1 if failures else 0)
