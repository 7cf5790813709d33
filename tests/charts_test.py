#!/usr/bin/env python3
"""The chart count as the Rules page states it: one small month of ballots per rule (points per place,
ties broken by ballots and then by first, second ... places, shared places numbered as the month's
rule says, struck and moved places, the voter's own work, two ballots of one voter), the ties at a
table's cut-off, movements against the month before, ballots folders refused with file and line, and
an independent recount of the published charts from the Rules' words. Run: charts_test.py"""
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
RELEASES["A2"] = {"since": (2025, 1), "group": "GA", "release": {"y": 2025, "type": "demo"}}
VOTABLE = {c: {} for c in charts.CHARTS}
VOTABLE["demo"] = RELEASES
VOTABLE["small"] = {n: {"since": (2025, 1), "group": "GS", "release": {"y": 2025, "type": "4k"}}
                    for n in ("S", "T", "U")}
VOTABLE["group"] = {"G" + n: {"since": (2000, 1)} for n in "ABCDEFGS"}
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
        c = charts.Counts(charts.load_ballots(os.path.join(d, "ballots"), VOTABLE, shown="ballots"), VOTABLE)
        c.votable = VOTABLE
        return c


def ranking(ballots, ym=(2025, 1), chart="demo"):
    """The chart of one month; ballots are lists of demos, or a month's text as it is written."""
    c = count({"%d-%02d.txt" % ym: ballots if isinstance(ballots, str) else month(ballots)})
    return [(p, n, t.points) for p, n, t in c.monthly[ym][chart]]


def ballot(voter, own, **lists):
    return "ballot %s | %s\n" % (voter, own) + "".join("  %s: %s\n" % kv for kv in lists.items())


DECEMBER = (2026, 12)   # the first votes counted under this changed rules
RANKS = [
    ("3.1 ten, eight, six, four and two points", [["A", "B", "C", "D", "E"]], (2025, 1), "demo",
     [(1, "A", 10), (2, "B", 8), (3, "C", 6), (4, "D", 4), (5, "E", 2)]),
    ("6.1 equal points: more ballots stand higher", [["A"], ["C", "D", "B"], ["C", "D", "E", "B"]],
     (2025, 1), "demo", [(1, "C", 20), (2, "D", 16), (3, "B", 10), (4, "A", 10), (5, "E", 6)]),
    ("6.2 equal points and ballots: more first places stand higher, then second ...",
     [["A", "B", "C", "D", "E"], ["C", "D", "E", "B", "A"]], (2025, 1), "demo",
     [(1, "C", 16), (2, "A", 12), (3, "B", 12), (3, "D", 12), (4, "E", 8)]),
    ("6.3 from December 2026: a shared place, and the next one left out",
     [["A", "B"], ["B", "A"], ["C"]], DECEMBER, "demo", [(1, "A", 18), (1, "B", 18), (3, "C", 10)]),
    ("before 6.3: a shared place, and the next entry at the next number",
     [["A", "B"], ["B", "A"], ["C"]], (2026, 11), "demo", [(1, "A", 18), (1, "B", 18), (2, "C", 10)]),
    ("2.5 a release twice on one list counts at its higher place", [["A", "B", "A"]], (2025, 1), "demo",
     [(1, "A", 10), (2, "B", 8)]),
    ("2.4 a place we cannot tell is struck; the places after it keep their points",
     ballot("0001", "no group", demo="A; Nobody; B"), (2025, 1), "demo", [(1, "A", 10), (2, "B", 6)]),
    ("5.2 a release named before its month is struck, the rest of the ballot counts",
     ballot("0001", "no group", demo="Late; A"), (2025, 1), "demo", [(1, "A", 8)]),
    ("2.6 a small intro in the demo list moves to its own chart at the same place",
     ballot("0001", "no group", demo="A; S"), (2025, 1), "small", [(1, "S", 8)]),
    ("2.6 ... and leaves its place in the demo list empty",
     ballot("0001", "no group", demo="A; S; B"), (2025, 1), "demo", [(1, "A", 10), (2, "B", 6)]),
    ("2.6 a moved release is struck where its place in its own chart is taken",
     ballot("0001", "no group", demo="A; S", small="T; U"), (2025, 1), "small", [(1, "T", 10), (2, "U", 8)]),
    ("5.3 until November 2026 a second own release in one chart is struck, the first counts",
     ballot("0001", "GA", demo="B; A; C; A2") + ballot("0002", "GA", demo="B", group="GA; GB"), (2026, 11), "demo",
     [(1, "B", 20), (2, "A", 8), (3, "C", 6)]),
    ("5.3 from December 2026 such a ballot is thrown out whole",
     ballot("0001", "GA", demo="B; A; C; A2") + ballot("0002", "no group", demo="D"), DECEMBER, "demo",
     [(1, "D", 10)]),
    ("5.3 one own release in each chart is allowed",
     ballot("0001", "GA", demo="A", small="S") + ballot("0002", "GS", demo="B", small="S"), DECEMBER, "small",
     [(1, "S", 20)]),
    ("5.1 b both ballots of a voter who sent two are thrown out",
     ballot("0007", "no group", demo="A") + ballot("0008", "no group", demo="C") +
     ballot("0007", "no group", demo="B"), (2025, 1), "demo", [(1, "C", 10)]),
]
for what, ballots, ym, chart, want in RANKS:
    got = ranking(ballots, ym, chart)
    if got != want:
        failures.append("%s: %s, not %s" % (what, got, want))

# A table that stops at a place shows every entry sharing it.
c = count({"2026-12.txt": month([["A", "B", "C"], ["A", "C", "B"], ["D"]])})
shown = [l for l in tables.alltime(c, VOTABLE, "demo", 2, "T") if "│ 2025 │" in l]
if len(shown) != 3:
    failures.append("the two best of A 20, B 14, C 14: %d rows\n%s" % (len(shown), "\n".join(shown)))

# A year's table breaks ties by the places of all its months together (6.2 over 3.5).
y = count({"2025-01.txt": month([["A", "B"]]), "2025-02.txt": month([["C", "D", "B", "A"]])})
got = [(p, n, t.points) for p, n, t in y.total("demo", [(2025, 1), (2025, 2)]) if n in "AB"]
if got != [(1, "A", 14), (2, "B", 14)]:
    failures.append("A first and fourth above B second and third over two months: %s" % got)

# Placeholders in prose, filled from the same count.
import facts  # noqa: E402
c.months, c.group_names = sorted(c.monthly), []
filler = facts.Facts(c, VOTABLE, [])
FILLED = [("{pos:demo:A} and {pts:demo:B|word}", "1 and fourteen"),
          ("{pos:demo:B|ordword}, {pos:demo:C|ord}", "second, 2nd"),
          ("by {gap:demo:A:B|Word}", "by Six"),
          ("{top:demo|upper} leads", "A leads"),
          ("{ballots} ballots, {W}colour and {number} stay", "3 ballots, {W}colour and {number} stay"),
          ("{pos:demo:Nobody}", "p:1: {pos:demo:Nobody}: the demo chart of December 2026 has no 'Nobody'"),
          ("{pts:demo}", "p:1: {pts:demo}: {pts} takes 2 arguments"),
          ("{pos:demo:A|loud}", "p:1: {pos:demo:A|loud}: no form |loud"),
          ("{points:demo:A}", "p:1: {points:demo:A}: no placeholder {points:...}")]
for text, want in FILLED:
    try:
        got = filler.fill(text, "p:1")
    except facts.FactError as e:
        got = str(e)
    if not got.startswith(want):
        failures.append("%s: %r, not %r" % (text, got, want))

# Movements against the published chart of the month before.
c = count({"2025-01.txt": month([["A", "B", "C"]]), "2025-02.txt": month([["B", "D"]]),
           "2025-03.txt": month([["A", "B", "E"]])})
moves = {n: tables.movement(c, (2025, 3), "demo", n) for n in "ABE"}
if moves != {"A": "RE", "B": "-1", "E": "NEW"}:
    failures.append("movements in March: %s" % moves)
if tables.movement(c, (2025, 2), "demo", "B") != "+1":
    failures.append("B climbing from 2 to 1 is %s" % tables.movement(c, (2025, 2), "demo", "B"))

REFUSED = [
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

# An independent recount of the published tables: November's twelve charts on the monthly page, the
# release charts of the year and of all time, each counted here from the ballots files and the
# Rules' words alone; only the release list (what each chart can name, since when, by whom) is
# read through the catalogue.
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
import catalogue  # noqa: E402
KNOWN = catalogue.votable(*[x for i, x in enumerate(catalogue.load()) if i != 1])
KINDS = ["demo", "64k", "small", "musicdisk", "gfx", "tool", "tune"]


def received(path):
    out = []
    for line in open(path, encoding="utf-8"):
        if line.startswith("ballot "):
            number, own = [x.strip() for x in line[7:].split("|")]
            out.append((number, own, {}))
        elif line.startswith("  ") and ":" in line:
            chart, names = line.strip().split(":", 1)
            out[-1][2][chart] = [n.strip() for n in names.split(";")]
    return out


def recount(ym, ballots):
    """{chart: {name: [points, ballots, firsts, ..., fifths]}} for one month."""
    per_voter = {}
    for number, _, _ in ballots:
        per_voter[number] = per_voter.get(number, 0) + 1
    totals = {c: {} for c in KNOWN}
    for number, own, lists in ballots:
        if per_voter[number] > 1:
            continue                                  # 5.1 b: both are thrown out
        stands = {c: {} for c in KNOWN}               # place -> name, as counted
        wrong = []
        for chart, names in lists.items():
            for place, name in enumerate(names):
                if not name:
                    continue
                if name in KNOWN[chart]:
                    if KNOWN[chart][name]["since"] <= ym:   # 5.2: nothing that did not exist yet
                        stands[chart][place] = name
                elif chart in KINDS:
                    right = [c for c in KINDS if name in KNOWN[c]]
                    if len(right) == 1:
                        wrong.append((right[0], place, name))
                # else 2.4: we cannot tell what it names
        for chart, place, name in wrong:              # 2.6: moved, if that place is free there
            written = lists.get(chart, [])
            free = not (place < len(written) and written[place]) and place not in stands[chart]
            if free and KNOWN[chart][name]["since"] <= ym:
                stands[chart][place] = name
        for chart in stands:
            kept, mine = {}, 0
            for place in sorted(stands[chart]):
                name = stands[chart][place]
                if name in kept.values():
                    continue                          # 2.5: only the higher place
                if own != "no group" and (name == own if chart == "group" else
                                          chart in KINDS and KNOWN[chart][name]["group"] == own):
                    mine += 1
                    if mine > 1:
                        continue                      # 5.3, until November 2026: extra places lost
                kept[place] = name
            for place, name in kept.items():
                t = totals[chart].setdefault(name, [0] * 7)
                t[0] += [10, 8, 6, 4, 2][place]
                t[1] += 1
                t[2 + place] += 1
    return totals


def places(totals, size):
    """[(place, name, tally)] down to `size`, ties sharing a place and the next entry following at the
    next number (the rule for every month up to November 2026)."""
    order = sorted(totals.items(), key=lambda kv: ([-x for x in kv[1]], kv[0]))
    out = []
    for name, t in order:
        place = 1 if not out else out[-1][0] + (out[-1][2] != t)
        if place > size:
            break
        out.append((place, name, t))
    return out


def published(page, block):
    rows, inside = [], False
    for line in open(os.path.join(ROOT, "content", "sections", page), encoding="utf-8"):
        line = line.rstrip("\n")
        if line == "<<< " + block:
            inside = True
        elif line == ">>>":
            inside = False
        elif inside and line.startswith(" │") and line.split("│")[1].strip().isdigit():
            cells = [c.strip() for c in line.split("│")[1:-1]]
            rows.append([int(cells[0])] + cells[1:])
    return rows


ALL = sorted(n[:7] for n in os.listdir(os.path.join(ROOT, "content", "ballots")))
MONTHS = {(int(n[:4]), int(n[5:7])): recount((int(n[:4]), int(n[5:7])),
                                             received(os.path.join(ROOT, "content", "ballots", n + ".txt")))
          for n in ALL}
LAST = max(MONTHS)
SIZE = {"demo": 15, "coder": 5, "musician": 5, "graphician": 5, "party": 5}


def summed(chart, months):
    out = {}
    for ym in months:
        for name, t in MONTHS[ym][chart].items():
            out[name] = [a + b for a, b in zip(out.setdefault(name, [0] * 7), t)]
    return out


def name_of(cell):
    return cell.split("  (")[0]


for chart in KNOWN:
    want = [(p, n, t[1], t[0]) for p, n, t in places(MONTHS[LAST][chart], SIZE.get(chart, 10))]
    got = [(r[0], name_of(r[2]), int(r[-2]), int(r[-1])) for r in published("02-monthly-chart.txt", "monthly " + chart)]
    if got != want:
        failures.append("recount of the %s chart of %d-%02d: page %s, recount %s" % ((chart,) + LAST + (got[:4], want[:4])))
for page, block, months, size in [("06-yearly-stats.txt", "year", [m for m in MONTHS if m[0] == LAST[0]], 5),
                                  ("09-alltime-stats.txt", "alltime", list(MONTHS), 8)]:
    for chart in KINDS:
        n = 10 if block == "year" and chart == "demo" else 20 if chart == "demo" else size
        want = [(p, name, t[0]) for p, name, t in places(summed(chart, months), n)]
        got = [(r[0], name_of(r[2]), int(r[-1].replace(",", ""))) for r in published(page, block + " " + chart)]
        if got != want:
            failures.append("recount of %s %s: page %s, recount %s" % (block, chart, got[:4], want[:4]))

# Filled paragraphs wrap again under their label; a box row keeps its frame's width.
WRAPPED = [
    (["  Q: It took {pts:demo:A} points from {bal:demo:A} ballots, and that was",
      "     the whole month."],
     ["  Q: It took 20 points from 2 ballots, and that was the whole month."]),
    (["  ┌──────────────────────────┐", "  │ top: {top:demo}                  │", "  └──────────────────────────┘"],
     ["  ┌──────────────────────────┐", "  │ top: A                   │", "  └──────────────────────────┘"]),
    (["  Nothing to fill here,", "  so the lines stay as   they are."],
     ["  Nothing to fill here,", "  so the lines stay as   they are."]),
]
for lines, want in WRAPPED:
    got = facts.fill_paragraphs(lines, 1, filler, "p")
    if got != want:
        failures.append("wrapped %r: %r" % (lines[0], got))

for f in failures:
    print("FAIL", f)
total = len(RANKS) + 4 + len(FILLED) + len(WRAPPED) + len(REFUSED) + len(FOLDERS) + len(KNOWN) + 2 * len(KINDS)
print("%d of %d chart count cases pass" % (total - len(failures), total))
sys.exit(1 if failures else 0)
