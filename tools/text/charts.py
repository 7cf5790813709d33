"""Counts the ballots in content/ballots/ by the Rules page: 10, 8, 6, 4 and 2 points for the five
places (rule 3.1), ties broken by ballots, then first places, then second places and so on (6.1, 6.2),
and shared places when everything is equal (6.3)."""
import os
import re

POINTS = [10, 8, 6, 4, 2]
CHARTS = ["demo", "64k", "small", "musicdisk", "gfx", "tool", "tune", "group", "coder", "musician",
          "graphician", "party"]
RELEASE_CHARTS = CHARTS[:7]
MONTH_NAMES = ["January", "February", "March", "April", "May", "June", "July", "August",
               "September", "October", "November", "December"]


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
        ballots = read_month(data, where_file, ym, charts, errors)
        if ballots is not None:
            months[ym] = ballots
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
    ballots, seen, before = [], set(), len(errors)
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
            elif voter in seen:
                errors.append("%s: voter %s has a second ballot this month (rule 5.1 b)" % (where, voter))
            elif group != "no group" and group not in charts["group"]:
                errors.append("%s: no group is called %r" % (where, group))
            seen.add(voter)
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
        names = [n.strip() for n in rest.split(";") if n.strip()]
        if len(names) > 5:
            errors.append("%s: %d places; a list has five at most (rule 2.2)" % (where, len(names)))
            names = names[:5]
        for n in names:
            info = charts[chart].get(n)
            if info is None:
                errors.append("%s: the %s chart has no %r" % (where, chart, n))
            elif info["since"] > ym:
                errors.append("%s: %r did not exist yet in %d-%02d (rule 5.2)" % (where, n, ym[0], ym[1]))
        ballot["lists"][chart] = names
    if not ballots:
        if len(errors) == before:
            errors.append("%s:1: no ballots; a month's file holds at least one \"ballot NNNN | GROUP\" "
                          "line" % where_file)
        return None
    return ballots


def count(ballots, chart):
    tallies = {}
    for b in ballots:
        seen = set()
        for place, name in enumerate(b["lists"].get(chart, [])):
            if name in seen:
                continue  # only the higher place counts (rule 2.5)
            seen.add(name)
            t = tallies.setdefault(name, Tally())
            t.points += POINTS[place]
            t.ballots += 1
            t.places[place] += 1
    return tallies


def rank(tallies):
    """[(position, name, tally)], best first; entries equal in everything share a position."""
    order = sorted(tallies.items(), key=lambda kv: (kv[1].key(), kv[0]))
    out = []
    for i, (name, t) in enumerate(order):
        pos = out[-1][0] if out and out[-1][2].key() == t.key() else i + 1
        out.append((pos, name, t))
    return out


class Counts:
    """Every month's charts, and their sums over a year and over all months."""

    def __init__(self, months):
        self.months = sorted(months)
        self.ballots = months
        self.monthly = {ym: {c: rank(count(months[ym], c)) for c in CHARTS} for ym in self.months}

    def total(self, chart, months):
        tallies = {}
        for ym in months:
            for name, t in count(self.ballots[ym], chart).items():
                tallies.setdefault(name, Tally()).add(t)
        return rank(tallies)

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
