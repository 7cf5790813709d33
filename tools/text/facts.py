"""The placeholders of the hand-written pages: every place, point total, count, month and name the
ballots or the release list know is written as {KIND:ARGUMENTS|FORM} and filled from the count, so
the prose cannot contradict a table.

    {pos:CHART:NAME}          place in the month's chart          {pos:demo:Heliograph|ordword}
    {pts:CHART:NAME}          points in the month's chart          ... @YYYY-MM after NAME: another month
    {bal:CHART:NAME}          ballots that named it
    {firsts:CHART:NAME}       first places it got
    {gap:CHART:NAME:NAME}     points between the two
    {ypts:CHART:NAME}         points in the year of the month      {apts:CHART:NAME}  of all months
    {best:CHART:NAME}         its best monthly place, all months
    {ones:CHART:NAME}         months at number one, all months    {yones:...} in the year
    {ycharted:CHART:NAME}     months of the year it stood in the chart at all
    {groups} {releases}       groups and releases on the release list
    {ymonths}                 monthly charts of the year so far   {ytop:CHART} the year's first
    {intop:CHART:NAME:N}      the month since which it has stood in the all-time top N
    {top:CHART}               the name at number one ({top:CHART:N}: at place N)
    {new:CHART}               entries of the printed chart marked NEW
    {move:CHART:NAME}         places climbed since the month before (negative: fallen)
    {run:CHART:NAME}          months in a row at number one, up to the month counted
    {from:CHART:EVENT:N}      releases of the chart's first N places shown at EVENT
    {place:TITLE@EVENT}       the competition place on the release list; EVENT must match
    {ballots} {came} {thrown} the month's valid ballots, ballots that came in, ballots thrown out
                              ({ballots:YYYY-MM}: another month's; {thrown:all}: of all months)
    {struck} {struck:RULE}    places the count did not count (under RULE)
    {moved}                   places moved to their own chart (2.6)
    {voters:new|again|back|lapsed}   the voters against the month before
    {months}                  how many monthly charts there are
    {votes-month} {votes-before}     the month counted and the one before, by name
    {issue}                   the issue's number from issue.txt, for words: {issue|Word}
FORM: word (seven), Word (Seven), ord (3rd), ordword (third), abs (no sign); numbers otherwise
with thousands separators; a name may take upper (SALT IN THE COPPER WIRE). A paragraph with a
placeholder is wrapped again once filled (fill_paragraphs). The issue compiler's own {number}, {month}, {MONTH} and the scroller's
colour codes are left alone."""
import re

import charts
import tables

PLACEHOLDER = re.compile(r"\{([a-z][a-z-]*)(?::([^{}|]*))?(?:\|([A-Za-z]+))?\}")
COMPILER = {"number", "month", "MONTH"}
WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
         "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
         "nineteen", "twenty"]
TENS = {20: "twenty", 30: "thirty", 40: "forty", 50: "fifty", 60: "sixty", 70: "seventy",
        80: "eighty", 90: "ninety"}
ORDWORDS = ["zeroth", "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth",
            "ninth", "tenth", "eleventh", "twelfth", "thirteenth", "fourteenth", "fifteenth",
            "sixteenth", "seventeenth", "eighteenth", "nineteenth", "twentieth"]


class FactError(Exception):
    pass


def in_words(n):
    if 0 <= n < len(WORDS):
        return WORDS[n]
    if n < 100 and n - n % 10 in TENS:
        return TENS[n - n % 10] + ("-" + WORDS[n % 10] if n % 10 else "")
    return tables.thousands(n)


def shape(value, form):
    if isinstance(value, str):
        if form not in (None, "upper"):
            raise FactError("a name takes no form but |upper (|%s)" % form)
        return value.upper() if form else value
    if form in (None, ""):
        return tables.thousands(value)
    if form == "abs":
        return tables.thousands(abs(value))
    if form in ("word", "Word"):
        w = in_words(value)
        return w[0].upper() + w[1:] if form == "Word" else w
    if form == "ord":
        return tables.ordinal(value)
    if form == "ordword":
        return ORDWORDS[value] if 0 < value < len(ORDWORDS) else tables.ordinal(value)
    raise FactError("no form |%s; the forms are word, Word, ord, ordword, abs" % form)


class Facts:
    def __init__(self, counts, votable, groups):
        self.c, self.v = counts, votable
        self.releases = {r["title"]: r for g in groups for r in g["releases"]}
        self.last = counts.months[-1]

    def month(self, text):
        """NAME and month from "NAME@YYYY-MM"."""
        name, at, when = text.rpartition("@")
        if not at:
            return text, self.last
        m = re.fullmatch(r"(\d{4})-(\d\d)", when)
        if not m or (int(m.group(1)), int(m.group(2))) not in self.c.monthly:
            raise FactError("no chart of the month %r" % when)
        return name, (int(m.group(1)), int(m.group(2)))

    def chart(self, name):
        if name not in charts.CHARTS:
            raise FactError("no chart %r; the charts are %s" % (name, ", ".join(charts.CHARTS)))
        return name

    def entry(self, chart, text):
        name, ym = self.month(text)
        for p, n, t in self.c.monthly[ym][self.chart(chart)]:
            if n == name:
                return p, t
        raise FactError("the %s chart of %s has no %r" % (chart, tables.month_name(ym), name))

    def total(self, chart, name, months):
        for p, n, t in self.c.total(self.chart(chart), months):
            if n == name:
                return t.points
        raise FactError("the %s chart has no %r in those months" % (chart, name))

    def value(self, kind, args):
        a = args.split(":") if args is not None else []
        need = {"pos": 2, "pts": 2, "bal": 2, "firsts": 2, "gap": 3, "ypts": 2, "apts": 2, "ones": 2,
                "new": 1, "place": 1, "move": 2, "run": 2, "from": 3, "came": 0, "yones": 2, "ycharted": 2, "best": 2, "groups": 0, "releases": 0, "ymonths": 0, "ytop": 1, "intop": 3, "moved": 0,
                "months": 0, "issue": 0, "votes-month": 0, "votes-before": 0, "voters": 1}
        if kind == "top":
            if len(a) not in (1, 2):
                raise FactError("write {top:CHART} or {top:CHART:PLACE}")
            place = int(a[1]) if len(a) == 2 and a[1].isdigit() else 1
            names = [n for p, n, _ in self.c.monthly[self.last][self.chart(a[0])] if p == place]
            if len(names) != 1:
                raise FactError("%d entries at place %d of the %s chart" % (len(names), place, a[0]))
            return names[0]
        if kind == "ballots":
            if len(a) > 1:
                raise FactError("write {ballots} or {ballots:YYYY-MM}")
            return len(self.c.ballots[self.month("@" + a[0])[1] if a else self.last])
        if kind == "thrown":
            months = self.c.months if a == ["all"] else [self.last]
            if a not in ([], ["all"]):
                raise FactError("write {thrown} or {thrown:all}")
            return sum(len(self.c.received[m]) - len(self.c.ballots[m]) for m in months)
        if kind == "struck":
            rule = a[0] if a else None
            return sum(1 for n in self.c.notes[self.last] if not n["ballot"] and not
                       n["what"].startswith("moved") and (rule is None or n["rule"] == rule))
        if kind not in need:
            raise FactError("no placeholder {%s:...}" % kind)
        if len(a) != need[kind]:
            raise FactError("{%s} takes %d argument%s" % (kind, need[kind], "" if need[kind] == 1 else "s"))
        if kind == "pos":
            return self.entry(*a)[0]
        if kind == "pts":
            return self.entry(*a)[1].points
        if kind == "bal":
            return self.entry(*a)[1].ballots
        if kind == "firsts":
            return self.entry(*a)[1].places[0]
        if kind == "gap":
            return self.entry(a[0], a[1])[1].points - self.entry(a[0], a[2])[1].points
        if kind == "ypts":
            return self.total(a[0], a[1], [m for m in self.c.months if m[0] == self.last[0]])
        if kind == "apts":
            return self.total(a[0], a[1], self.c.months)
        year = [m for m in self.c.months if m[0] == self.last[0]]
        if kind == "yones":
            self.total(a[0], a[1], year)
            return self.c.months_at_one(a[0], a[1], year)
        if kind == "ycharted":
            self.total(a[0], a[1], year)
            return sum(1 for m in year if self.c.position(m, a[0], a[1]))
        if kind == "best":
            self.total(a[0], a[1], self.c.months)
            return self.c.best(a[0], a[1], self.c.months)
        if kind == "ymonths":
            return len(year)
        if kind == "ytop":
            names = [n for p, n, _ in self.c.total(self.chart(a[0]), year) if p == 1]
            if len(names) != 1:
                raise FactError("%d entries share the top of the year's %s chart" % (len(names), a[0]))
            return names[0]
        if kind == "intop":
            if not a[2].isdigit():
                raise FactError("N must be a number of places")
            since = None
            for i, ym in enumerate(self.c.months):
                top = [n for p, n, _ in self.c.total(self.chart(a[0]), self.c.months[:i + 1]) if p <= int(a[2])]
                since = (since or ym) if a[1] in top else None
            if not since:
                raise FactError("%r is not in the all-time top %s of the %s chart" % (a[1], a[2], a[0]))
            return tables.month_name(since)
        if kind == "releases":
            return self.c.release_count
        if kind == "groups":
            return len(self.c.group_names)
        if kind == "ones":
            self.total(a[0], a[1], self.c.months)
            return self.c.months_at_one(a[0], a[1], self.c.months)
        if kind == "new":
            return sum(1 for _, n, _ in tables.printed(self.c, self.last, self.chart(a[0]))
                       if tables.movement(self.c, self.last, a[0], n) == "NEW")
        if kind == "move":
            self.entry(*a)
            m = tables.movement(self.c, self.last, a[0], a[1])
            if not m.lstrip("+-").isdigit() and m != "=":
                raise FactError("%r is %s in the %s chart; it has no movement" % (a[1], m, a[0]))
            return 0 if m == "=" else int(m)
        if kind == "run":
            self.entry(*a)
            k = 0
            for ym in reversed(self.c.months):
                if self.c.position(ym, a[0], a[1]) != 1:
                    break
                k += 1
            return k
        if kind == "from":
            if not a[2].isdigit():
                raise FactError("N must be a number of places")
            return sum(1 for p, n, _ in self.c.monthly[self.last][self.chart(a[0])]
                       if p <= int(a[2]) and self.v[a[0]][n].get("release", {}).get("event") == a[1])
        if kind == "place":
            title, at, event = a[0].partition("@")
            r = self.releases.get(title)
            if r is None:
                raise FactError("the release list has no %r" % title)
            if at and r["event"] != event:
                raise FactError("%r was shown at %s, not %s" % (title, r["event"], event))
            if not r["place"]:
                raise FactError("%r has no competition place" % title)
            return r["place"]
        if kind == "came":
            return len(self.c.received[self.last])
        if kind == "moved":
            return sum(1 for n in self.c.notes[self.last] if n["what"].startswith("moved"))
        if kind == "issue":
            if getattr(self, "issue", None) is None:
                raise FactError("issue.txt gives no number")
            return self.issue
        if kind == "months":
            return len(self.c.months)
        if kind == "votes-month":
            return charts.MONTH_NAMES[self.last[1] - 1]
        if kind == "votes-before":
            before = [m for m in self.c.months if m < self.last]
            if not before:
                raise FactError("no month before the first")
            return charts.MONTH_NAMES[before[-1][1] - 1]
        if kind == "voters":
            lines = tables.voters(self.c, self.last)
            which = ["new", "again", "back", "lapsed"]
            if a[0] not in which:
                raise FactError("write {voters:new}, {voters:again}, {voters:back} or {voters:lapsed}")
            return int(lines[which.index(a[0])].split()[0])
        raise FactError("no placeholder {%s}" % kind)

    def has(self, line):
        return any(m.group(1) not in COMPILER or m.group(2) or m.group(3) for m in PLACEHOLDER.finditer(line))

    def fill(self, line, where):
        def one(m):
            kind, args, form = m.group(1), m.group(2), m.group(3)
            if kind in COMPILER and args is None and form is None:
                return m.group(0)
            try:
                return shape(self.value(kind, args), form)
            except FactError as e:
                raise FactError("%s: %s: %s" % (where, m.group(0), e))
        return PLACEHOLDER.sub(one, line)


PROSE = re.compile(r"  (■ )?[^ ░▒▓│║┌└├╔╚<]")
# a bullet, an interview's speaker or a rule's number hangs the lines after it
LABEL = re.compile(r"  (■ |[QA]: |\d\.\d  )?")
BOX = set("│║┌└├╔╚┐┘┤╗╝┬┴┼═─")


def fill_paragraphs(lines, first, facts, where, width=77):
    """lines (numbered from `first`) with placeholders filled; a paragraph of prose (lines indented
    by two; after a bullet or a speaker's "Q: " the lines hang under its text) that held one is
    wrapped again to `width`."""
    out, i, frame = [], 0, None
    while i < len(lines):
        line = lines[i]
        if not (PROSE.match(line) and not BOX & set(line)):
            filled = facts.fill(line, "%s:%d" % (where, first + i))
            if set(line) & set("╔┌"):
                frame = len(line)
            elif frame and filled != line and line.rstrip()[-1:] in ("║", "│"):
                # a box row keeps the width of its frame once filled
                body = filled.rstrip()[:-1].rstrip()
                if len(body) >= frame - 1:
                    raise FactError("%s:%d: the filled row is wider than its box" % (where, first + i))
                filled = body.ljust(frame - 1) + line.rstrip()[-1]
            out.append(filled)
            i += 1
            continue
        label = LABEL.match(line).group(1) or ""
        rest = " " * (2 + len(label))
        j = i + 1
        while j < len(lines) and not BOX & set(lines[j]) and (
                (label and lines[j].startswith(rest) and lines[j][len(rest):len(rest) + 1] not in ("", " ")) or
                (not label and PROSE.match(lines[j]) and not LABEL.match(lines[j]).group(1))):
            j += 1
        para = lines[i:j]
        filled = [facts.fill(l, "%s:%d" % (where, first + i + k)) for k, l in enumerate(para)]
        if any(facts.has(l) for l in para):
            # the label keeps its own spacing; the words after it are wrapped anew
            words = " ".join([filled[0][2 + len(label):]] + [l.strip() for l in filled[1:]]).split()
            out += tables.wrap(" ".join(words), "  " + label, rest, width)
        else:
            out += filled
        i = j
    return out
