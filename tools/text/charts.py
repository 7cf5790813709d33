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


def load_ballots(directory, charts):
    """{(year, month): [ballot]} from the files YYYY-MM.txt; a ballot is {voter, group, lists}."""
    months, errors = {}, []
    for name in sorted(os.listdir(directory)):
        m = re.fullmatch(r"(\d{4})-(\d\d)\.txt", name)
        if not m:
            errors.append("%s: not a month's ballots (name it YYYY-MM.txt)" % name)
            continue
        ym = (int(m.group(1)), int(m.group(2)))
        ballots, seen = [], set()
        with open(os.path.join(directory, name), encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                line = raw.rstrip("\n")
                where = "ballots/%s:%d" % (name, number)
                if not line.strip() or line.startswith("#"):
                    continue
                if line.startswith("ballot "):
                    voter, _, group = line[7:].partition("|")
                    voter, group = voter.strip(), group.strip()
                    if voter in seen:
                        errors.append("%s: voter %s has a second ballot this month (rule 5.1 b)"
                                      % (where, voter))
                    seen.add(voter)
                    if group != "no group" and group not in charts["group"]:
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
        months[ym] = ballots
    if errors:
        raise BallotError("\n".join(errors))
    return months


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
