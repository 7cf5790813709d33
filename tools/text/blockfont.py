"""Block-letter headings for the issue's pages, drawn with CP437 blocks."""

# Five pixel rows per glyph; '#' is ink.
GLYPHS = {
    'A': [".##.", "#..#", "####", "#..#", "#..#"],
    'B': ["###.", "#..#", "###.", "#..#", "###."],
    'C': [".###", "#...", "#...", "#...", ".###"],
    'D': ["###.", "#..#", "#..#", "#..#", "###."],
    'E': ["####", "#...", "###.", "#...", "####"],
    'F': ["####", "#...", "###.", "#...", "#..."],
    'G': [".###", "#...", "#.##", "#..#", ".###"],
    'H': ["#..#", "#..#", "####", "#..#", "#..#"],
    'I': ["###", ".#.", ".#.", ".#.", "###"],
    'J': ["..##", "...#", "...#", "#..#", ".##."],
    'K': ["#..#", "#.#.", "##..", "#.#.", "#..#"],
    'L': ["#...", "#...", "#...", "#...", "####"],
    'M': ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    'N': ["#..#", "##.#", "#.##", "#..#", "#..#"],
    'O': [".##.", "#..#", "#..#", "#..#", ".##."],
    'P': ["###.", "#..#", "###.", "#...", "#..."],
    'Q': [".##.", "#..#", "#..#", "#.##", ".###"],
    'R': ["###.", "#..#", "###.", "#.#.", "#..#"],
    'S': [".###", "#...", ".##.", "...#", "###."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#.."],
    'U': ["#..#", "#..#", "#..#", "#..#", ".##."],
    'V': ["#...#", "#...#", "#...#", ".#.#.", "..#.."],
    'W': ["#...#", "#...#", "#.#.#", "##.##", "#...#"],
    'X': ["#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    'Y': ["#...#", ".#.#.", "..#..", "..#..", "..#.."],
    'Z': ["####", "...#", ".##.", "#...", "####"],
    '0': [".##.", "#.##", "##.#", "#..#", ".##."],
    '1': [".#.", "##.", ".#.", ".#.", "###"],
    '2': ["###.", "...#", ".##.", "#...", "####"],
    '3': ["###.", "...#", ".##.", "...#", "###."],
    '4': ["#..#", "#..#", "####", "...#", "...#"],
    '5': ["####", "#...", "###.", "...#", "###."],
    '6': [".##.", "#...", "###.", "#..#", ".##."],
    '7': ["####", "...#", "..#.", ".#..", ".#.."],
    '8': [".##.", "#..#", ".##.", "#..#", ".##."],
    '9': [".##.", "#..#", ".###", "...#", ".##."],
    ' ': ["..", "..", "..", "..", ".."],
    '-': ["...", "...", "###", "...", "..."],
    '.': [".", ".", ".", ".", "#"],
    '!': ["#", "#", "#", ".", "#"],
    '?': ["###.", "...#", ".##.", "....", ".#.."],
    "'": ["#", "#", ".", ".", "."],
    '&': [".#..", "#.#.", ".#.#", "#.#.", ".#.#"],
}

# Row shading of the "big" style: one cell per pixel, darker towards the foot.
BIG_SHADES = ["█", "█", "▓", "▓", "▒"]


def _rows(text, narrow=False):
    rows = ["", "", "", "", ""]
    for n, ch in enumerate(text.upper()):
        g = ["", "", "", "", ""] if narrow and ch == " " else GLYPHS[ch]
        for r in range(5):
            rows[r] += g[r] + ("." if n < len(text) - 1 else "")
    return rows


def small(text, narrow=False):
    """Three text rows: two pixel rows per cell with half blocks; narrow words stand two cells apart
    instead of four, for a heading that would otherwise fill the page from edge to edge."""
    px = _rows(text, narrow) + ["." * len(_rows(text, narrow)[0])]
    out = []
    for r in range(0, 6, 2):
        line = ""
        for top, bottom in zip(px[r], px[r + 1]):
            line += {("#", "#"): "█", ("#", "."): "▀",
                     (".", "#"): "▄", (".", "."): " "}[(top, bottom)]
        out.append(line.rstrip())
    return out


def big(text, shadow=False):
    """Five text rows, one cell per pixel, shaded from the top down; a ░
    shadow falls one cell to the right of the ink."""
    px = _rows(text)
    out = []
    for r in range(5):
        line = ""
        width = len(px[r])
        for c in range(width + 1):
            ink = c < width and px[r][c] == "#"
            if ink:
                line += BIG_SHADES[r]
            elif shadow and c > 0 and px[r][c - 1] == "#":
                line += "░"
            else:
                line += " "
        out.append(line.rstrip())
    return out


def centre(lines, width=80):
    w = max(len(l) for l in lines)
    pad = max(0, (width - w) // 2)
    return [(" " * pad + l).rstrip() for l in lines]
