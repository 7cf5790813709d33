#!/usr/bin/env python3
"""The chart count as the Rules page states it: points per place, ties broken by ballots and then by
first, second ... places, shared places with the next one left out, one place per release and ballot,
movements against the month before, and ballots refused with file and line. Run: charts_test.py"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "text"))
sys.dont_write_bytecode = True
import charts  # noqa: E402
import tables  # noqa: E402

RELEASES = {n: {"since": (2025, 1), "group": "G" + n, "release": {"y": 2025, "type": "demo"}}
            for n in "ABCDEFG"}
RELEASES["Late"] = {"since": (2025, 3), "group": "GL", "release": {"y": 2025, "type": "demo"}}
VOTABLE = {c: {} for c in charts.CHARTS}
VOTABLE["demo"] = RELEASES
VOTABLE["group"] = {"G" + n: {"since": (2000, 1)} for n in "ABCDEFG"}
failures = []


def month(ballots):
    return "".join("ballot %04d | no group\n  demo: %s\n" % (i, "; ".join(b)) for i, b in enumerate(ballots, 1))


def count(files):
    with tempfile.TemporaryDirectory() as d:
        for name, text in files.items():
            with open(os.path.join(d, name), "w", encoding="utf-8") as f:
                f.write(text)
        c = charts.Counts(charts.load_ballots(d, VOTABLE))
        c.votable = VOTABLE
        return c


def ranking(ballots):
    c = count({"2025-01.txt": month(ballots)})
    return [(p, n, t.points) for p, n, t in c.monthly[(2025, 1)]["demo"]]


RANKS = [
    ("ten, eight, six, four and two points", [["A", "B", "C", "D", "E"]],
     [(1, "A", 10), (2, "B", 8), (3, "C", 6), (4, "D", 4), (5, "E", 2)]),
    ("equal points: more ballots stand higher", [["A"], ["C", "D", "B"], ["C", "D", "E", "B"]],
     [(1, "C", 20), (2, "D", 16), (3, "B", 10), (4, "A", 10), (5, "E", 6)]),
    ("equal points and ballots: more first places stand higher, then second ...",
     [["A", "B", "C", "D", "E"], ["C", "D", "E", "B", "A"]],
     [(1, "C", 16), (2, "A", 12), (3, "B", 12), (3, "D", 12), (5, "E", 8)]),
    ("all equal: a shared place, and the next one left out", [["A", "B"], ["B", "A"], ["C"]],
     [(1, "A", 18), (1, "B", 18), (3, "C", 10)]),
    ("a release twice on one list counts at its higher place", [["A", "B", "A"]],
     [(1, "A", 10), (2, "B", 8)]),
]
for what, ballots, want in RANKS:
    got = ranking(ballots)
    if got != want:
        failures.append("%s: %s, not %s" % (what, got, want))

# Movements against the published chart of the month before.
c = count({"2025-01.txt": month([["A", "B", "C"]]), "2025-02.txt": month([["B", "D"]]),
           "2025-03.txt": month([["A", "B", "E"]])})
moves = {n: tables.movement(c, (2025, 3), "demo", n) for n in "ABE"}
if moves != {"A": "RE", "B": "-1", "E": "NEW"}:
    failures.append("movements in March: %s" % moves)
if tables.movement(c, (2025, 2), "demo", "B") != "+1":
    failures.append("B climbing from 2 to 1 is %s" % tables.movement(c, (2025, 2), "demo", "B"))

REFUSED = [
    ("a name the chart does not know", "ballot 0001 | no group\n  demo: A; Nobody\n",
     "ballots/2025-01.txt:2: the demo chart has no 'Nobody'"),
    ("a release before its month", "ballot 0001 | no group\n  demo: Late\n",
     "ballots/2025-01.txt:2: 'Late' did not exist yet in 2025-01"),
    ("one voter twice in a month", "ballot 0007 | no group\n  demo: A\nballot 0007 | no group\n  demo: B\n",
     "ballots/2025-01.txt:3: voter 0007 has a second ballot this month"),
    ("six places", "ballot 0001 | no group\n  demo: A; B; C; D; E; F\n",
     "ballots/2025-01.txt:2: 6 places; a list has five at most"),
    ("an unknown chart", "ballot 0001 | no group\n  demos: A\n", "ballots/2025-01.txt:2: expected"),
    ("an unknown group", "ballot 0001 | Nobody Crew\n", "ballots/2025-01.txt:1: no group is called 'Nobody Crew'"),
]
for what, text, want in REFUSED:
    try:
        count({"2025-01.txt": text})
        failures.append("%s: accepted" % what)
    except charts.BallotError as e:
        if want not in str(e):
            failures.append("%s: %s" % (what, e))

for f in failures:
    print("FAIL", f)
total = len(RANKS) + 2 + len(REFUSED)
print("%d of %d chart count cases pass" % (total - len(failures), total))
sys.exit(1 if failures else 0)
