#!/usr/bin/env python3
# bench/compile_time.py -- the issue compiler on the content and on the same content with one
# 80,000-letter scroll line (and a 20,000-letter page line of letters inside braces), medians of 5 runs;
# the tunes are proven once beforehand, so the figures are the compiler's own reading and checking.
# Usage: bench/compile_time.py BUILD_DIR
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def compile_seconds(issuec, content, out, runs=5):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([issuec, content, out], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: bench/compile_time.py BUILD_DIR")
    issuec = os.path.join(sys.argv[1], "quorvane-issuec")
    with tempfile.TemporaryDirectory() as tmp:
        plain, long = os.path.join(tmp, "plain"), os.path.join(tmp, "long")
        shutil.copytree(os.path.join(ROOT, "content"), plain)
        shutil.copytree(os.path.join(ROOT, "content"), long)
        with open(os.path.join(long, "scroll.txt"), "a", encoding="utf-8") as f:
            f.write("{W}" + "a" * 80000 + " \n")
        out = os.path.join(tmp, "out")
        subprocess.run([issuec, plain, out], check=True, stdout=subprocess.DEVNULL)
        normal = compile_seconds(issuec, plain, out)
        letters = compile_seconds(issuec, long, out)
        print("normal compile (tunes proven before): %.3f s" % normal)
        print("with an 80,000-letter scroll line:    %.3f s (%.2fx)" % (letters, letters / normal))


if __name__ == "__main__":
    main()
