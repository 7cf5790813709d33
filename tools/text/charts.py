"""Counts the ballots in content/ballots/ by the Rules page. The files hold the ballots as they came;
the counter first settles each one: both ballots of a voter who sent two are thrown out (5.1 b), a
place naming what we cannot tell (2.4) or what did not exist yet (5.2) is struck, a release in the
wrong chart moves to its own at the same place if that place is free there (2.6), a release twice
in a list counts at its higher place (2.5), and a voter's own group's work counts once per chart
(5.3). Then 10, 8, 6, 4 and 2 points for the five places (3.1), ties broken by ballots, then first
places, then second places and so on (6.1, 6.2), and shared places when everything is equal (6.3),
each rule as it stood for the month counted (9.2)."""
import os
import re

POINTS = [10, 8, 6, 4, 2]
CHARTS = ["demo", "64k", "small", "musicdisk", "gfx", "tool", "tune", "group", "coder", "musician",
          "graphician", "party"]
RELEASE_CHARTS = CHARTS[:7]
MONTH_NAMES = ["January", "February", "March", "April", "May", "June", "July", "August",
               "September", "October", "November", "December"]


# The first month whose votes a changed rule counts (9.2): from then on 5.3 throws out the whole
# ballot instead of its extra places, and a shared place leaves the next one out (6.3); before, the
# entry after a shared place took the very next number.
RULE_CHANGES = {"5.3": (2026, 12), "6.3": (2026, 12)}


def in_force(rule, ym):
    return ym >= RULE_CHANGES[rule]


# A generator kept running (generate --serve, for the studio) reads and settles again only the months
# whose file changed: each month's result is kept under its file's bytes, its name and KEPT_UNDER, which
# the generator sets to the release list's bytes each time it counts. The build counts in a fresh process.
KEEP = False
KEPT_UNDER = b""
_read, _settled = {}, {}
_month_keys = {}


class BallotError(Exception):
    pass


class Tally:
    __slots__ = ("points", "ballots", "places")

    def __init__(self):
        self.points, self.ballots, self.places = 0, 0, [0] * 5

    def add(self, other):
        self.points += other.points
        self.ballots += other.ballots
        self.places = [a + b for a, b in zip(self.places, other.places)]

    def key(self):
        return (-self.points, -self.ballots) + tuple(-p for p in self.places)


VOTER = re.compile(r"\d{4}")
MAX_ERRORS = 40


def month_of(name):
    """(year, month) of a month's name like "December 2026", or None."""
    m = re.fullmatch(r"\s*([A-Z][a-z]+)\s+(\d{4})\s*", name)
    if not m or m.group(1) not in MONTH_NAMES:
        return None
    return int(m.group(2)), MONTH_NAMES.index(m.group(1)) + 1


def month_words(ym):
    return "%s %d" % (MONTH_NAMES[ym[1] - 1], ym[0])


def next_month(ym):
    return (ym[0] + 1, 1) if ym[1] == 12 else (ym[0], ym[1] + 1)


def load_ballots(directory, charts, issue_month=None, shown=None):
    """{(year, month): [ballot]} from the files YYYY-MM.txt; a ballot is {voter, group, lists, where}.
    Every month from the first file on has its file, and none is the issue's month or later: the
    issue carries the votes whose deadline has passed (rules 4.1, 4.5). Every fault is reported as
    FILE:LINE: WHAT in one BallotError."""
    shown = shown or directory
    months, errors = {}, []
    try:
        names = sorted(os.listdir(directory))
    except OSError as e:
        raise BallotError("%s: cannot read the ballots folder (%s)" % (shown, e.strerror or e))
    for name in names:
        path = os.path.join(directory, name)
        where_file = "%s/%s" % (shown, name)
        m = re.fullmatch(r"(\d{4})-(\d\d)\.txt", name)
        if not m:
            errors.append("%s: not a month's ballots (name it YYYY-MM.txt)" % where_file)
            continue
        ym = (int(m.group(1)), int(m.group(2)))
        if not 1 <= ym[1] <= 12:
            errors.append("%s: there is no month %02d" % (where_file, ym[1]))
            continue
        if issue_month and ym >= issue_month:
            errors.append("%s: the votes of %s are not closed in the issue of %s; it carries the "
                          "months before it (rules 4.1, 4.5)" % (where_file, month_words(ym),
                                                                 month_words(issue_month)))
            continue
        if not os.path.isfile(path):
            errors.append("%s: not a file; a month's ballots are one text file" % where_file)
            continue
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as e:
            errors.append("%s: cannot read it (%s)" % (where_file, e.strerror or e))
            continue
        key = (where_file, ym, data, KEPT_UNDER)
        if KEEP and key in _read:
            months[ym], _month_keys[ym] = _read[key], key
            continue
        before = len(errors)
        ballots = read_month(data, where_file, ym, charts, errors)
        if ballots is not None:
            months[ym] = ballots
            if KEEP and len(errors) == before:
                _read[key], _month_keys[ym] = ballots, key
    if not names:
        errors.append("%s: no month's ballots; the charts count one file YYYY-MM.txt a month" % shown)
    elif months:
        ym, last = min(months), max(months)
        while ym < last:
            ym = next_month(ym)
            if ym not in months and not any(e.startswith("%s/%04d-%02d.txt:" % (shown, ym[0], ym[1]))
                                            for e in errors):
                errors.append("%s/%04d-%02d.txt: missing; every month from %s to %s is counted, and "
                              "each compares with the month before" % (
                                  shown, ym[0], ym[1], month_words(min(months)), month_words(last)))
    if errors:
        more = len(errors) - MAX_ERRORS
        raise BallotError("\n".join(errors[:MAX_ERRORS] +
                                    (["... and %d more" % more] if more > 0 else [])))
    return months


def read_month(data, where_file, ym, charts, errors):
    """The ballots of one month's file, or None when it has none; faults go to errors."""
    ballots, before = [], len(errors)
    for number, raw in enumerate(data.split(b"\n"), 1):
        where = "%s:%d" % (where_file, number)
        try:
            line = raw.decode("utf-8").rstrip("\r")
        except UnicodeDecodeError as e:
            errors.append("%s: not UTF-8 (byte \\x%02x in column %d)" % (where, raw[e.start], e.start + 1))
            continue
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("ballot "):
            voter, bar, group = line[7:].partition("|")
            voter, group = voter.strip(), group.strip()
            if not bar or not group:
                errors.append("%s: expected \"ballot NNNN | GROUP\" (the group, or \"no group\")" % where)
            elif not VOTER.fullmatch(voter):
                errors.append("%s: the voter number %r is not four digits (write it as 0173)" % (where, voter))
            elif group != "no group" and group not in charts["group"]:
                errors.append("%s: no group is called %r" % (where, group))
            ballots.append({"voter": voter, "group": group, "lists": {}, "where": where})
            continue
        chart, colon, rest = line.strip().partition(":")
        if not line.startswith("  ") or not colon or chart not in charts or not ballots:
            errors.append("%s: expected \"ballot NNNN | GROUP\" or \"  CHART: A; B; C\" with a "
                          "chart of %s" % (where, ", ".join(CHARTS)))
            continue
        ballot = ballots[-1]
        if chart in ballot["lists"]:
            errors.append("%s: the ballot already has a %s list" % (where, chart))
            continue
        names = [n.strip() for n in rest.split(";")]
        while names and not names[-1]:
            names.pop()
        if len(names) > 5:
            errors.append("%s: %d places; a list has five at most (rule 2.2)" % (where, len(names)))
            names = names[:5]
        # an empty place between two filled ones stays empty: the places keep their points
        ballot["lists"][chart] = [n or None for n in names]
    if not ballots:
        if len(errors) == before:
            errors.append("%s:1: no ballots; a month's file holds at least one \"ballot NNNN | GROUP\" "
                          "line" % where_file)
        return None
    return ballots


def settle(ym, ballots, charts):
    """The month's ballots as counted, each {voter, group, lists: {chart: [name or None] * 5}}, and
    what the rules took away or moved: notes {rule, where, chart, place, name, what, ballot}."""
    notes, counted, sent = [], [], {}
    for b in ballots:
        sent[b["voter"]] = sent.get(b["voter"], 0) + 1

    def note(rule, b, what, chart=None, place=None, name=None, ballot=False):
        notes.append({"rule": rule, "where": b["where"], "chart": chart, "place": place, "name": name,
                      "what": what, "ballot": ballot})

    for b in ballots:
        if sent[b["voter"]] > 1:
            note("5.1 b", b, "voter %s sent %d ballots this month; all of them are thrown out"
                 % (b["voter"], sent[b["voter"]]), ballot=True)
            continue
        lists = {c: [None] * 5 for c in CHARTS}
        moves = []
        for chart in CHARTS:
            for i, n in enumerate(b["lists"].get(chart, [])):
                if n is None:
                    continue
                info = charts[chart].get(n)
                if info is None and chart in RELEASE_CHARTS:
                    homes = [c for c in RELEASE_CHARTS if c != chart and n in charts[c]]
                    if len(homes) == 1:
                        moves.append((chart, i, n, homes[0]))
                        continue
                if info is None:
                    note("2.4", b, "we cannot tell what it names", chart, i + 1, n)
                elif info["since"] > ym:
                    note("5.2", b, "it did not exist yet", chart, i + 1, n)
                else:
                    lists[chart][i] = n
        for chart, i, n, home in moves:
            written = b["lists"].get(home, [])
            if (i < len(written) and written[i]) or lists[home][i]:
                note("2.6", b, "it belongs in the %s chart, where that place was taken" % home, chart, i + 1, n)
            elif charts[home][n]["since"] > ym:
                note("5.2", b, "it did not exist yet", chart, i + 1, n)
            else:
                lists[home][i] = n
                note("2.6", b, "moved to the %s chart, same place" % home, chart, i + 1, n)
        for chart in CHARTS:
            seen = set()
            for i, n in enumerate(lists[chart]):
                if n and n in seen:
                    lists[chart][i] = None
                    note("2.5", b, "it stands higher on the same list", chart, i + 1, n)
                seen.add(n)
        extra = []
        if b["group"] != "no group":
            for chart in RELEASE_CHARTS + ["group"]:
                own = [i for i, n in enumerate(lists[chart]) if n and
                       (n == b["group"] if chart == "group" else charts[chart][n].get("group") == b["group"])]
                extra += [(chart, i) for i in own[1:]]
        if extra and in_force("5.3", ym):
            note("5.3", b, "it names its own group's work more than once in a chart; thrown out", ballot=True)
            continue
        for chart, i in extra:
            note("5.3", b, "the voter's own group's work, named once already in this chart", chart, i + 1,
                 lists[chart][i])
            lists[chart][i] = None
        counted.append({"voter": b["voter"], "group": b["group"], "lists": lists})
    return counted, notes


def count(ballots, chart):
    """{name: Tally} of one chart from settled ballots."""
    tallies = {}
    for b in ballots:
        for place, name in enumerate(b["lists"].get(chart, [])):
            if name is None:
                continue
            t = tallies.setdefault(name, Tally())
            t.points += POINTS[place]
            t.ballots += 1
            t.places[place] += 1
    return tallies


def rank(tallies, leave_out=True):
    """[(position, name, tally)], best first; entries equal in everything share a position. After a
    shared place the next is left out (6.3), or, by the rule before it, follows at once."""
    order = sorted(tallies.items(), key=lambda kv: (kv[1].key(), kv[0]))
    out = []
    for i, (name, t) in enumerate(order):
        if out and out[-1][2].key() == t.key():
            pos = out[-1][0]
        else:
            pos = i + 1 if leave_out or not out else out[-1][0] + 1
        out.append((pos, name, t))
    return out


class Counts:
    """Every month's charts, and their sums over a year and over all months."""

    def __init__(self, months, charts):
        self.months = sorted(months)
        self.received = months
        self.ballots, self.notes = {}, {}
        for ym in self.months:
            key = _month_keys.get(ym) if KEEP else None
            if key is None or key not in _settled:
                result = settle(ym, months[ym], charts)
                if key is not None:
                    _settled[key] = result
            self.ballots[ym], self.notes[ym] = _settled[key] if key is not None else result
        self.counted = {ym: {c: count(self.ballots[ym], c) for c in CHARTS} for ym in self.months}
        self.monthly = {ym: {c: rank(self.counted[ym][c], in_force("6.3", ym)) for c in CHARTS}
                        for ym in self.months}
        self.totals = {}

    def total(self, chart, months):
        """The sum of some months' charts, its shared places numbered by the rule of the last one.
        The pages ask for the same sums many times; each is counted once."""
        key = (chart, tuple(months))
        if key not in self.totals:
            tallies = {}
            for ym in months:
                for name, t in self.counted[ym][chart].items():
                    tallies.setdefault(name, Tally()).add(t)
            self.totals[key] = rank(tallies, in_force("6.3", max(months)))
        return self.totals[key]

    def position(self, ym, chart, name):
        for pos, n, _ in self.monthly[ym][chart]:
            if n == name:
                return pos
        return None

    def best(self, chart, name, months):
        places = [self.position(ym, chart, name) for ym in months]
        places = [p for p in places if p]
        return min(places) if places else None

    def months_at_one(self, chart, name, months):
        return sum(1 for ym in months if self.position(ym, chart, name) == 1)
