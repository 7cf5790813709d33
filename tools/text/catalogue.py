"""The scene as releases.txt describes it: parties, groups, members and releases, and what the
ballots can name in each chart."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TYPES = ["demo", "64k", "4k", "1k", "256b", "musicdisk", "tune", "gfx", "tool"]
# The chart a release of each type stands in (rule 2.6).
CHART_OF_TYPE = {"demo": "demo", "64k": "64k", "4k": "small", "1k": "small", "256b": "small",
                 "musicdisk": "musicdisk", "tune": "tune", "gfx": "gfx", "tool": "tool"}
ROLE_CHART = {"code": "coder", "music": "musician", "graphics": "graphician"}


def load(path=os.path.join(HERE, "releases.txt")):
    parties, titles, groups = [], [], []
    g = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            key, _, rest = line.partition(" ")
            where = "releases.txt:%d" % number
            if key == "party":
                name, town, first, month = [x.strip() for x in rest.split("|")]
                parties.append((name, town, int(first), int(month)))
            elif key == "title":
                titles.append(rest.strip())
            elif key == "group":
                name, home, founded = [x.strip() for x in rest.split("|")]
                g = {"name": name, "home": home, "founded": int(founded), "about": [],
                     "members": "", "people": [], "profile": [], "releases": [],
                     "history": 0, "years": None}
                groups.append(g)
            elif key == "about":
                g["about"].append(rest)
            elif key == "members":
                g["members"] = rest
                for item in rest.split(","):
                    handle, _, role = item.strip().rstrip(")").partition(" (")
                    g["people"].append((handle, role))
            elif key == "profile":
                for item in rest.split():
                    t, w = item.split("=")
                    if t not in TYPES:
                        raise SystemExit("%s: unknown type %s" % (where, t))
                    g["profile"].append((t, int(w)))
            elif key == "release":
                fields = [x.strip() for x in rest.split("|")]
                if len(fields) != 6 or not fields[5].startswith("liked "):
                    raise SystemExit("%s: write DATE | TYPE | TITLE | EVENT | PLACE | liked N" % where)
                date, typ, title, event, place, liked = fields
                if typ not in TYPES:
                    raise SystemExit("%s: unknown type %s" % (where, typ))
                y, m = date.split("-")
                g["releases"].append({"y": int(y), "m": int(m), "type": typ, "title": title,
                                      "event": event, "place": int(place), "group": g["name"],
                                      "liked": int(liked.split()[1]), "where": where})
            elif key == "history":
                words = rest.split()
                g["history"] = int(words[0])
                if len(words) == 3 and words[1] == "years":
                    a, b = words[2].split("-")
                    g["years"] = (int(a), int(b))
            else:
                raise SystemExit("%s: unknown line: %s" % (where, line))
    return parties, titles, groups


def votable(parties, groups):
    """What each chart can name: {chart: {name: info}}; info has 'since' (year, month), from when
    the entry exists, and what the tables show beside it."""
    charts = {c: {} for c in ["demo", "64k", "small", "musicdisk", "gfx", "tool", "tune", "group",
                              "coder", "musician", "graphician", "party"]}
    for g in groups:
        charts["group"][g["name"]] = {"since": (g["founded"], 1), "group": g["name"]}
        for handle, role in g["people"]:
            if role in ROLE_CHART:
                charts[ROLE_CHART[role]][handle] = {"since": (g["founded"], 1), "group": g["name"]}
        composer = next((h for h, r in g["people"] if r == "music"), g["name"])
        for r in g["releases"]:
            chart = CHART_OF_TYPE[r["type"]]
            if r["title"] in charts[chart]:
                raise SystemExit("%s: %s is already a release in that chart" % (r["where"], r["title"]))
            charts[chart][r["title"]] = {"since": (r["y"], r["m"]), "group": g["name"],
                                         "release": r, "composer": composer}
    for name, town, first, month in parties:
        for y in range(max(first, 2024), 2027):
            charts["party"]["%s %d" % (name, y)] = {"since": (y, month), "town": town}
    return charts
