#!/usr/bin/env python3
# tests/render_sid.py -- quorvane-render-sid records the intro's SID tune up to the end of its first
# loop: the recording is as long as it says, sounds, its loop is a whole repeat of the tune's frames
# that lies inside it, and after the loop's end come the loop's first samples once more (what the player
# plays there); a file it cannot write is refused with a message.
import json
import math
import os
import struct
import subprocess
import sys
import tempfile

tool = sys.argv[1]
samples_per_frame = 44100 * 19656 / 985248  # a PAL frame
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


with tempfile.TemporaryDirectory() as work:
    pcm, info = os.path.join(work, "intro.pcm"), os.path.join(work, "intro.json")
    r = subprocess.run([tool, pcm, info], capture_output=True, text=True, timeout=300)
    check(r.returncode == 0, f"status {r.returncode}: {r.stderr}")
    if r.returncode == 0:
        loop = json.load(open(info))
        data = open(pcm, "rb").read()
        check(loop["rate"] == 44100, f"rate {loop['rate']}")
        check(len(data) == 2 * loop["samples"], f"{len(data)} bytes for {loop['samples']} samples")
        tail = loop["samples"] - loop["loopEnd"]
        check(0 < tail <= 44100, f"{tail} samples after the loop's end")
        first, end = loop["loopFrames"]
        check(0 <= first < end, f"loop frames {first}..{end}")
        check((end - first) / 50 >= 10, f"a loop of {end - first} frames is shorter than a tune's")
        for frame, sample in ((first, loop["loopStart"]), (end, loop["loopEnd"])):
            check(sample == int(frame * samples_per_frame + 0.5), f"frame {frame} is not at sample {sample}")
        values = struct.unpack(f"<{len(data) // 2}h", data)
        start, end = loop["loopStart"], loop["loopEnd"]
        check(values[end:] == values[start:start + tail], "after the loop's end is not the loop's start")
        played = values[start:end]
        rms = math.sqrt(sum(v * v for v in played) / max(1, len(played))) / 32768
        check(rms > 0.01, f"the loop is silent (RMS {rms:.4f})")
    r = subprocess.run([tool, os.path.join(work, "no", "such.pcm"), info], capture_output=True, text=True)
    check(r.returncode == 1 and "cannot write" in r.stderr, f"unwritable: status {r.returncode}, {r.stderr!r}")
    r = subprocess.run([tool], capture_output=True, text=True)
    check(r.returncode == 2 and "usage" in r.stderr, f"no arguments: status {r.returncode}")

for f in failures:
    print("FAIL:", f)
print(f"render-sid: {'failed' if failures else 'passed'}")
sys.exit(1 if failures else 0)
