#!/usr/bin/env python3
"""The chart count as the Rules page states it: points per place, ties broken by ballots and then by
first, second ... places, shared places with the next one left out, one place per release and ballot,
movements against the month before, and ballots refused with file and line. Run: charts_test.py"""
import os
import subprocess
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


def write(folder, files):
    """A ballots folder: a name maps to its text, its bytes, or None for a folder of that name."""
    os.makedirs(folder)
    for name, text in files.items():
        if text is None:
            os.mkdir(os.path.join(folder, name))
            continue
        with open(os.path.join(folder, name), "wb") as f:
            f.write(text if isinstance(text, bytes) else text.encode("utf-8"))


def count(files):
    with tempfile.TemporaryDirectory() as d:
        write(os.path.join(d, "ballots"), files)
        c = charts.Counts(charts.load_ballots(os.path.join(d, "ballots"), VOTABLE, shown="ballots"))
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

# Folders the generator itself must refuse, each with FILE:LINE: WHAT and no traceback.
ONE = "ballot 0001 | no group\n  demo: Bow Wave\n"
FOLDERS = [
    ("a month's file with no ballots", {"2025-01.txt": "# nothing yet\n\n"},
     "ballots/2025-01.txt:1: no ballots"),
    ("month 13", {"2025-13.txt": ONE}, "ballots/2025-13.txt: there is no month 13"),
    ("an empty folder", {}, "ballots: no month's ballots"),
    ("no folder", None, "ballots: cannot read the ballots folder"),
    ("a folder named like a month", {"2025-01.txt": ONE, "2025-02.txt": None},
     "ballots/2025-02.txt: not a file"),
    ("a line not in UTF-8", {"2025-01.txt": b"ballot 0001 | no group\n  demo: B\xffC\n"},
     "ballots/2025-01.txt:2: not UTF-8 (byte \\xff in column 10)"),
    ("10,000 extra ballots run past the four digits",
     {"2025-01.txt": "".join("ballot %04d | no group\n  demo: Bow Wave\n" % i for i in range(1, 10002))},
     "ballots/2025-01.txt:19999: the voter number '10000' is not four digits"),
    ("the issue's own month, whose votes are still open", {"2026-11.txt": ONE, "2026-12.txt": ONE},
     "ballots/2026-12.txt: the votes of December 2026 are not closed in the issue of December 2026"),
    ("a month after the issue's", {"2027-02.txt": ONE}, "ballots/2027-02.txt: the votes of February 2027"),
    ("voter 1 beside 0001", {"2025-01.txt": ONE + "ballot 1 | no group\n"},
     "ballots/2025-01.txt:3: the voter number '1' is not four digits"),
    ("an empty voter number", {"2025-01.txt": "ballot  | no group\n"},
     "ballots/2025-01.txt:1: the voter number '' is not four digits"),
    ("a ballot line without its group", {"2025-01.txt": "ballot 0001\n"},
     "ballots/2025-01.txt:1: expected \"ballot NNNN | GROUP\""),
    ("a month missing between two", {"2025-01.txt": ONE, "2025-03.txt": ONE},
     "ballots/2025-02.txt: missing; every month from January 2025 to March 2025 is counted"),
]
GENERATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "text", "generate")
for what, files, want in FOLDERS:
    with tempfile.TemporaryDirectory() as d:
        content = os.path.join(d, "content")
        os.makedirs(content)
        with open(os.path.join(content, "issue.txt"), "w") as f:
            f.write("number: 24\nmonth: December 2026\n")
        if files is not None:
            write(os.path.join(content, "ballots"), files)
        r = subprocess.run([sys.executable, GENERATE, os.path.join(d, "out"), content], cwd=d,
                           capture_output=True, text=True, errors="replace")
        if r.returncode == 0 or "Traceback" in r.stderr or "content/" + want not in r.stderr:
            failures.append("%s: status %d, %s" % (what, r.returncode, r.stderr.strip()[-300:]))

for f in failures:
    print("FAIL", f)
total = len(RANKS) + 2 + len(REFUSED) + len(FOLDERS)
print("%d of %d chart count cases pass" % (total - len(failures), total))
sys.exit(1 if failures else 0)
