"""The chart tables of the pages, drawn from the counts: boxes whose columns are as wide as their
widest cell, so every row of a box is exactly as wide as its frame."""
import charts

INDENT = "  "
PAGE = 80
SHOWN = {"demo": 15, "64k": 10, "small": 10, "musicdisk": 10, "gfx": 10, "tool": 10, "tune": 10,
         "group": 10, "coder": 5, "musician": 5, "graphician": 5, "party": 5}
TITLES = {"demo": "DEMOS", "64k": "64K INTROS", "small": "SMALL INTROS  (4K, 1K AND 256 BYTES)",
          "musicdisk": "MUSIC DISKS", "gfx": "GRAPHICS", "tool": "TOOLS", "tune": "TRACKED TUNES",
          "group": "GROUPS", "coder": "CODERS", "musician": "MUSICIANS", "graphician": "GRAPHICIANS",
          "party": "PARTIES"}
SIZE_MARK = {"4k": "4K", "1k": "1K", "256b": "256b"}
ROLE = {"coder": "coder", "musician": "musician", "graphician": "graphician"}


def ordinal(n):
    suffix = "th" if 10 <= n % 100 <= 20 else {1: "st", 2: "nd", 3: "rd"}.get(n % 10, "th")
    return "%d%s" % (n, suffix)


def thousands(n):
    return "{:,}".format(n)


BOX = 79  # every box of a page as wide as the widest, so they stack as one column


def box(title, header, rows, right, grow=2):
    """A framed table; right[i] says whether column i is aligned right. Column `grow` takes up
    what the cells leave of the box's width."""
    cols = len(right)
    cells = ([header] if header else []) + rows
    widths = [max(len(r[i]) for r in cells) + 2 for i in range(cols)]
    widths[grow] += max(0, BOX - 2 - (sum(widths) + cols - 1))
    inner = sum(widths) + cols - 1

    def line(row):
        parts = []
        for w, cell, r in zip(widths, row, right):
            parts.append(" " + (cell.rjust(w - 2) if r else cell.ljust(w - 2)) + " ")
        return INDENT + "│" + "│".join(parts) + "│"

    def rule(left, mid, end):
        return INDENT + left + mid.join("─" * w for w in widths) + end

    out = [INDENT + "┌" + "─" * inner + "┐", INDENT + "│ " + title.ljust(inner - 1) + "│",
           rule("├", "┬", "┤")]
    if header:
        out += [line(header), rule("├", "┼", "┤")]
    out += [line(r) for r in rows]
    out.append(rule("└", "┴", "┘"))
    # a wide box moves towards the left edge rather than past the right one
    width = len(out[0]) - len(INDENT)
    indent = " " * max(0, min(len(INDENT), PAGE - width))
    out = [indent + l[len(INDENT):] for l in out]
    for l in out:
        if len(l) > PAGE:
            raise SystemExit("the table %r is %d columns wide; the page shows %d:\n%s" % (title, len(l), PAGE, l))
    return out


def shown_title(chart, name, info):
    r = info.get("release")
    if chart == "small" and r:
        return "%s  (%s)" % (name, SIZE_MARK[r["type"]])
    return name


def who(chart, name, info):
    """The second column: the group of a release, the composer of a tune, a person's group."""
    if chart == "tune":
        return info["composer"]
    return info.get("group", "")


def upto(ranked, size):
    """The first `size` places, with every entry that shares the last of them."""
    return [(p, n, t) for p, n, t in ranked if p <= size]


def printed(counts, ym, chart):
    return [(p, n, t) for p, n, t in counts.monthly[ym][chart] if p <= SHOWN[chart]]


def movement(counts, ym, chart, name):
    earlier = [m for m in counts.months if m < ym]
    if not earlier:
        return "NEW"
    before = {n: p for p, n, _ in printed(counts, earlier[-1], chart)}
    now = counts.position(ym, chart, name)
    if name in before:
        d = before[name] - now
        return "=" if d == 0 else "%+d" % d
    for m in earlier[:-1]:
        if any(n == name for _, n, _ in printed(counts, m, chart)):
            return "RE"
    return "NEW"


def monthly(counts, votable, ym, chart):
    rows = []
    for p, n, t in printed(counts, ym, chart):
        info = votable[chart][n]
        move = movement(counts, ym, chart, n)
        if chart in charts.RELEASE_CHARTS:
            rows.append([str(p), move, shown_title(chart, n, info), who(chart, n, info),
                         str(t.ballots), str(t.points)])
        elif chart == "group":
            rows.append([str(p), move, n, str(t.ballots), str(t.points)])
        elif chart == "party":
            rows.append([str(p), move, "%s  (%s)" % (n, info["town"]), str(t.ballots), str(t.points)])
        else:
            rows.append([str(p), move, "%s  (%s)" % (n, info["group"]), str(t.ballots), str(t.points)])
    if chart in charts.RELEASE_CHARTS:
        header = ["POS", "MOVE", "TITLE", "COMPOSER" if chart == "tune" else "GROUP", "BAL", "PTS"]
        right = [True, False, False, False, True, True]
    else:
        header = ["POS", "MOVE", {"group": "GROUP", "party": "PARTY"}.get(chart, "HANDLE  (GROUP)"),
                  "BAL", "PTS"]
        right = [True, False, False, True, True]
    return box(TITLES[chart], header, rows, right)


def yearly(counts, votable, year, chart, size):
    months = [m for m in counts.months if m[0] == year]
    rows = []
    for p, n, t in upto(counts.total(chart, months), size):
        info = votable[chart][n]
        title = shown_title(chart, n, info)
        r = info.get("release")
        if r and r["y"] != year:
            title = title[:-1] + ", %d)" % r["y"] if title.endswith(")") else title + "  (%d)" % r["y"]
        rows.append([str(p), ordinal(counts.best(chart, n, months)), title,
                     info["town"] if chart == "party" else who(chart, n, info), thousands(t.points)])
    header = ["POS", "BEST", "PARTY" if chart == "party" else "TITLE",
              {"tune": "COMPOSER", "party": "TOWN"}.get(chart, "GROUP"), "PTS"]
    return box("%s OF %d" % (TITLES[chart].split("  (")[0], year), header, rows,
               [True, False, False, False, True])


def alltime(counts, votable, chart, size, title):
    rows = []
    for p, n, t in upto(counts.total(chart, counts.months), size):
        info = votable[chart][n]
        rows.append([str(p), str(info["release"]["y"]), shown_title(chart, n, info),
                     who(chart, n, info), thousands(t.points)])
    header = ["POS", "YEAR", "TITLE", "COMPOSER" if chart == "tune" else "GROUP", "PTS"]
    return box(title, header, rows, [True, False, False, False, True])


def at_one(n):
    return "" if n == 0 else "%d month%s" % (n, "" if n == 1 else "s")


def groups_table(counts, months, title, size, best):
    rows = []
    for p, n, t in upto(counts.total("group", months), size):
        row = [str(p), n, at_one(counts.months_at_one("group", n, months)), thousands(t.points)]
        if best:
            row.insert(1, ordinal(counts.best("group", n, months)))
        rows.append(row)
    header = ["POS", "GROUP", "AT NUMBER 1", "PTS"]
    right = [True, False, False, True]
    if best:
        header.insert(1, "BEST")
        right.insert(1, False)
    return box(title, header, rows, right, 2 if best else 1)


def people_table(counts, votable, months, title, size, best):
    rows = []
    for chart, mark in (("coder", "C"), ("musician", "M"), ("graphician", "G")):
        for p, n, t in upto(counts.total(chart, months), size):
            row = ["%s%d" % (mark, p), n, votable[chart][n]["group"], ROLE[chart], thousands(t.points)]
            if best:
                row.insert(1, ordinal(counts.best(chart, n, months)))
            rows.append(row)
    header = ["POS", "HANDLE", "GROUP", "CHART", "PTS"]
    right = [False, False, False, False, True]
    if best:
        header.insert(1, "BEST")
        right.insert(1, False)
    return box(title, header, rows, right, 3 if best else 2)


def wrap(text, first, rest, width=PAGE - 2):
    lines, cur = [], first
    for word in text.split():
        if len(cur) + len(word) + 1 > width + 1 and cur.strip():
            lines.append(cur.rstrip())
            cur = rest
        cur += word + " "
    lines.append(cur.rstrip())
    return lines


def month_name(ym):
    return "%s %d" % (charts.MONTH_NAMES[ym[1] - 1], ym[0])


def number_ones(counts):
    rows = []
    for ym in counts.months:
        d = [n for p, n, _ in counts.monthly[ym]["demo"] if p == 1]
        g = [n for p, n, _ in counts.monthly[ym]["group"] if p == 1]
        rows.append(("%d-%02d" % ym, " / ".join(d), " / ".join(counts_group(counts, n) for n in d),
                     " / ".join(g)))
    header = ("VOTES", "DEMO AT NUMBER ONE", "BY", "GROUP CHART")
    widths = [max(len(r[i]) for r in rows + [header]) + 2 for i in range(3)]

    def line(r):
        return (INDENT + "".join(c.ljust(w) for c, w in zip(r, widths)) + r[3]).rstrip()

    out = [line(header), INDENT + "─" * (len(line(header)) - len(INDENT) + 4)]
    out += [line(r) for r in rows]
    out.append(out[1])
    for l in out:
        if len(l) > PAGE:
            raise SystemExit("the number ones are %d columns wide; the page shows %d:\n%s" % (len(l), PAGE, l))
    return out


def counts_group(counts, title):
    return counts.votable["demo"][title]["group"]


def records(counts):
    months = counts.months
    last = months[-1]
    tops = [(counts.monthly[ym]["demo"][0][2].points, ym) for ym in months]
    best_pts, best_ym = max(tops, key=lambda x: (x[0], x[1]))
    earlier = [x for x in tops if x[1] < best_ym]
    old_pts, old_ym = max(earlier, key=lambda x: (x[0], x[1])) if earlier else (0, None)

    def top_title(ym):
        return counts.monthly[ym]["demo"][0][1].upper()

    at_one = {}
    for ym in months:
        for p, n, _ in counts.monthly[ym]["demo"]:
            if p == 1:
                at_one[n] = at_one.get(n, 0) + 1
    most = max(at_one.values())
    holders = sorted(n for n, k in at_one.items() if k == most)
    sizes = [(len(counts.ballots[ym]), ym) for ym in months]
    margins = [(counts.monthly[ym]["demo"][0][2].points - counts.monthly[ym]["demo"][1][2].points, ym)
               for ym in months]
    margin, margin_ym = min(margins, key=lambda x: (x[0], -x[1][0] * 12 - x[1][1]))
    stays = {}
    run = {}
    for ym in months:
        now = {n for p, n, _ in counts.monthly[ym]["demo"] if p <= 10}
        for n in now:
            run[n] = run.get(n, 0) + 1
            stays[n] = max(stays.get(n, 0), run[n])
        for n in list(run):
            if n not in now:
                run[n] = 0
    longest = max(stays.values())
    stayers = sorted(n for n, k in stays.items() if k == longest)
    busiest = (0, None, None)
    for ym in months:
        per = {}
        for chart in charts.RELEASE_CHARTS:
            for p, n, _ in printed(counts, ym, chart):
                g = counts.votable[chart][n]["group"]
                per[g] = per.get(g, 0) + 1
        for g, k in sorted(per.items()):
            if k > busiest[0] or (k == busiest[0] and ym > busiest[1]):
                busiest = (k, ym, g)

    def when(ym):
        return "this %s" % charts.MONTH_NAMES[ym[1] - 1] if ym == last else month_name(ym)

    facts = ["Most points for a demo in one month: %d, %s, %s." % (best_pts, top_title(best_ym), when(best_ym))]
    if old_ym:
        facts[0] += " The record before it: %d, %s, %s." % (old_pts, top_title(old_ym), month_name(old_ym))
    facts.append("Most months at number one for one demo: %d, %s." % (most, ", ".join(h.upper() for h in holders)))
    big, big_ym = max(sizes, key=lambda x: (x[0], x[1]))
    small, small_ym = min(sizes)
    facts.append("Most ballots in one month: %d, %s. Fewest: %d, %s." % (big, when(big_ym), small, month_name(small_ym)))
    facts.append("Closest first place in the demo chart: %d points, %s." % (margin, when(margin_ym)))
    facts.append("Longest stay in the demo top ten: %s, %d months in a row." % (", ".join(s.upper() for s in stayers), longest))
    facts.append("Most releases of one group in one month's charts: %d, %s, %s." % (busiest[0], busiest[2], when(busiest[1])))
    out = []
    for fact in facts:
        out += wrap("■ " + fact, "  ", "    ")
    return out


PLAIN = {"demo": "demo", "64k": "64K", "small": "small intro", "musicdisk": "music disk",
         "gfx": "graphics", "tool": "tool", "tune": "tune", "group": "group", "coder": "coder",
         "musician": "musician", "graphician": "graphician", "party": "party"}


def struck(counts, ym):
    """What the Rules took off the month's ballots, place by place, in the order of the rules."""
    order = ["2.4", "5.2", "2.5", "2.6", "5.3"]
    notes = sorted((n for n in counts.notes[ym] if not n["ballot"]),
                   key=lambda n: (order.index(n["rule"]), n["chart"], n["place"], n["name"]))
    out = []
    for n in notes:
        where = "%s, %s place in the %s list" % (n["name"].upper(), ordinal(n["place"]), PLAIN[n["chart"]])
        if n["rule"] == "2.4":
            why = "we cannot tell which release it means; not counted"
        elif n["rule"] == "5.2":
            home = next(c for c in charts.RELEASE_CHARTS if n["name"] in counts.votable[c])
            why = "not released until %s; not counted" % month_name(counts.votable[home][n["name"]]["since"])
        elif n["rule"] == "2.5":
            why = "named twice on one list; only its higher place counts"
        elif n["rule"] == "2.6" and n["what"].startswith("moved"):
            home = n["what"].split(" the ")[1].split(" chart")[0]
            why = "moved to the %s chart at the same place and counted there" % TITLES[home].split("  (")[0].lower()
        elif n["rule"] == "2.6":
            home = n["what"].split(" the ")[1].split(" chart")[0]
            why = "belongs in the %s, where that place was taken; not counted" % TITLES[home].split("  (")[0].lower()
        else:
            why = "a second release of the voter's own group in one chart; not counted"
        out += wrap("■ %s %s: %s." % (n["rule"], where, why), "  ", "        ")
    return out


def voters(counts, ym):
    """Who voted this month against the month before: new voters, returning ones, and those lapsed."""
    earlier = [m for m in counts.months if m < ym]
    now = {b["voter"] for b in counts.ballots[ym]}
    before = {b["voter"] for b in counts.ballots[earlier[-1]]} if earlier else set()
    ever = {b["voter"] for m in earlier for b in counts.ballots[m]}
    last = month_name(earlier[-1]).split()[0] if earlier else "the month before"

    return ["  %6d voted for the first time" % len(now - ever),
            "  %6d had voted in %s too" % (len(now & before), last),
            "  %6d came back after a month or more away" % len(now - before - (now - ever)),
            "  %6d who voted in %s sent nothing this time" % (len(before - now), last)]


COMPOS = [("demo", "demo"), ("64k", "64K"), ("4k", "4K"), ("1k", "1K"), ("256b", "256b"),
          ("gfx", "gfx"), ("tune", "music")]


def compo(counts, votable, event):
    """A party's competitions as the hall placed them, each entry beside its place in the month's
    chart."""
    rows = []
    for typ, words in COMPOS:
        entries = sorted((info["release"]["place"], name, info) for chart in charts.RELEASE_CHARTS
                         for name, info in votable[chart].items()
                         if info["release"]["event"] == event and info["release"]["type"] == typ
                         and info["release"]["place"])
        for k, (place, name, info) in enumerate(entries):
            chart = next(c for c in charts.RELEASE_CHARTS if name in votable[c])
            ym = (info["release"]["y"], info["release"]["m"])
            pos = counts.position(ym, chart, name) if ym in counts.monthly else None
            rows.append([words if k == 0 else "", ordinal(place), name, who(chart, name, info),
                         ordinal(pos) if pos else "-"])
    if not rows:
        raise SystemExit("no competition of %r is on the release list" % event)
    return box("%s: THE COMPETITIONS" % event.upper(), ["COMPO", "PLACE", "TITLE", "BY", "CHART"],
               rows, [False, True, False, False, True], 2)


def group_releases(counts, votable, group):
    """A group's releases the charts have counted, newest first: the party and its competition
    place, the best monthly place in its chart and the points of all months."""
    rows = []
    for chart in charts.RELEASE_CHARTS:
        for name, info in votable[chart].items():
            r = info["release"]
            if info["group"] != group or (r["y"], r["m"]) > counts.months[-1]:
                continue
            best = counts.best(chart, name, counts.months)
            if not best:
                continue
            pts = next(t.points for _, n, t in counts.total(chart, counts.months) if n == name)
            rows.append(((r["y"], r["m"]), ["%d-%02d" % (r["y"], r["m"]), shown_title(chart, name, info),
                                            r["event"].rsplit(" ", 1)[0],
                                            ordinal(r["place"]) if r["place"] else "-", ordinal(best),
                                            thousands(pts)]))
    if not rows:
        raise SystemExit("no release of %r stands in the charts" % group)
    rows = [r for _, r in sorted(rows, key=lambda x: (x[0], x[1][2]), reverse=True)]
    return box("%s IN THE CHARTS" % group.upper(), ["DATE", "TITLE", "PARTY", "COMPO", "BEST", "PTS"],
               rows, [False, False, False, True, True, True], 1)


def ballot_numbers(counts, ym):
    ballots = counts.ballots[ym]
    top = counts.monthly[ym]["demo"][0]
    full = sum(1 for b in ballots if all(b["lists"]["demo"]))
    alone = sum(1 for b in ballots if b["group"] == "no group")
    every = sum(1 for b in ballots if all(any(l) for l in b["lists"].values()))

    def n(k, rest):
        return "  %6d %s %s" % (k, "ballot" if k == 1 else "ballots", rest)

    thrown = [x for x in counts.notes[ym] if x["ballot"]]
    two = sorted({x["where"] for x in thrown if x["rule"] == "5.1 b"})
    whole = [x for x in thrown if x["rule"] != "5.1 b"]
    out = ["  %6d ballots came in" % len(counts.received[ym])]
    if two:
        out.append(n(len(two), "thrown out under rule 5.1 b: each voter who sent two loses both"))
    if whole:
        out.append(n(len(whole), "thrown out under rule 5.3: more than one place for own work"))
    return out + [
        "  %6d valid ballots" % len(ballots),
        n(top[2].ballots, "named %s somewhere in the demo chart" % top[1].upper()),
        n(full, "filled all five places of the demo chart"),
        n(every, "had a list in every one of the twelve charts"),
        n(alone, "came from voters in no group")]


def quarters(counts):
    """The demo chart points of the three best groups of all time, a bar a quarter."""
    leaders = [n for _, n, _ in counts.total("group", counts.months)[:3]]
    quarter = {}
    for ym in counts.months:
        q = (ym[0], (ym[1] - 1) // 3 + 1)
        for _, n, t in counts.monthly[ym]["demo"]:
            g = counts.votable["demo"][n]["group"]
            if g in leaders:
                quarter.setdefault(q, {}).setdefault(g, 0)
                quarter[q][g] += t.points
    width = 22
    most = max(v for q in quarter.values() for v in q.values())
    step = next(s for s in (25, 50, 100, 150, 200, 250, 500) if most / s <= width)
    out = ["  DEMO CHART POINTS PER QUARTER, THE TOP THREE GROUPS (each ▓ is %d)" % step,
           "<WHITE>", "           " + "".join(g.ljust(width + 2) for g in leaders).rstrip()]
    for q in sorted(quarter):
        bars = "".join(("▓" * round(quarter[q].get(g, 0) / step)).ljust(width + 2) for g in leaders)
        out.append(("  %d Q%d  " % q + bars).rstrip())
    last = counts.months[-1]
    if last[1] % 3:
        out.append("           (%s only)" % " and ".join(charts.MONTH_NAMES[m - 1] for m in
                                                     range(last[1] - (last[1] - 1) % 3, last[1] + 1)))
    return out


def ballots_per_month(counts):
    out = ["  BALLOTS PER MONTH (each █ is 10 ballots, ▌ is five)", "<WHITE>"]
    for ym in counts.months:
        k = len(counts.ballots[ym])
        bar = "█" * (k // 10) + ("▌" if k % 10 >= 5 else "")
        out.append("  %d-%02d  %-33s %3d" % (ym[0], ym[1], bar, k))
    return out


def alltime_numbers(counts, releases, groups):
    months = counts.months
    ones = {n for ym in months for p, n, _ in counts.monthly[ym]["demo"] if p == 1}
    by = {counts.votable["demo"][n]["group"] for n in ones}
    tops = {}
    for ym in months:
        for p, n, _ in counts.monthly[ym]["group"]:
            if p == 1:
                tops[n] = tops.get(n, 0) + 1
    two = sorted(tops.values(), reverse=True)[:2]
    return ["  %5d charts          %s valid ballots" % (len(months), thousands(sum(len(counts.ballots[m]) for m in months))),
            "  %5d groups on the release stats page, %s releases" % (groups, thousands(releases)),
            "  %5d different demos at number one, from %d groups" % (len(ones), len(by)),
            "  %5d groups at the top of the group chart, 2 of them for %d months" % (len(tops), sum(two))]


def points_per_place():
    """The Rules' table of what each place on a ballot gives, from the count's own points."""
    places = ["%-2d" % (n + 1) for n in range(len(charts.POINTS))]
    points = ["%2d" % p for p in charts.POINTS]
    def line(left, mid, right, cells):
        return " " * 14 + left + mid.join(cells) + right
    return [line("┌", "┬", "┐", ["─" * 9] + ["─" * 4] * len(places)),
            line("│", "│", "│", [" place   "] + [" %s " % c for c in places]),
            line("├", "┼", "┤", ["─" * 9] + ["─" * 4] * len(places)),
            line("│", "│", "│", [" points  "] + [" %s " % c for c in points]),
            line("└", "┴", "┘", ["─" * 9] + ["─" * 4] * len(places))]
