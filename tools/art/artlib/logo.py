# The two intro logos: "THE QUORVANE" and the tribute emblem, built from coarse pixel
# shapes as bevelled block letters with a dark outline and a drop shadow.
from . import introfont
from .images import Indexed

WIDTH, HEIGHT, LOGO_H = 800, 130, 65
FIRST_COL, LAST_COL = 51, 750
OUTLINE, FILL, HIGHLIGHT = 1, 2, 3
PALETTE = [(0, 0, 0), (28, 18, 84), (232, 64, 44), (255, 222, 96)]

HEART = [".###...###.",
         "#####.#####",
         "###########",
         "###########",
         ".#########.",
         "..#######..",
         "...#####...",
         "....###....",
         ".....#....."]

JOYSTICK = ["...###...",
            "..#####..",
            "..#####..",
            "...###...",
            "....#....",
            "....#....",
            "##.###...",
            "#########",
            "#########"]


def _text_shape(text):
    """Coarse cells of a text in the intro letters: list of rows of booleans."""
    rows = [[] for _ in range(8)]
    for i, ch in enumerate(text):
        bits = introfont.bitmap(ch)
        width = 4 if ch == " " else max((x + 1 for r in bits for x in range(8) if r[x]), default=0)
        for y in range(8):
            rows[y] += bits[y][:width] + ([False] if i < len(text) - 1 else [])
    return rows


def _pattern(lines):
    width = max(len(l) for l in lines)
    return [[x < len(l) and l[x] == "#" for x in range(width)] for l in lines]


def _join(parts, gap):
    """Side by side, bottoms aligned, with gap empty cells between."""
    height = max(len(p) for p in parts)
    rows = [[] for _ in range(height)]
    for n, part in enumerate(parts):
        pad = height - len(part)
        for y in range(height):
            src = part[y - pad] if y >= pad else [False] * len(part[0])
            rows[y] += src + ([False] * gap if n < len(parts) - 1 else [])
    return rows


def _draw(image, top, cells, scale):
    """Bevelled, outlined rendering of the cells, centred in columns 51..750."""
    cw, ch = len(cells[0]) * scale, len(cells) * scale
    shadow = 3
    left = FIRST_COL + (LAST_COL - FIRST_COL + 1 - cw - shadow) // 2
    y0 = top + (LOGO_H - ch - shadow) // 2

    def inside(x, y):
        cx, cy = (x - left), (y - y0)
        if cx < 0 or cy < 0 or cx >= cw or cy >= ch:
            return False
        return cells[cy // scale][cx // scale]

    for y in range(top, top + LOGO_H):
        for x in range(FIRST_COL, LAST_COL + 1):
            if inside(x, y):
                if not inside(x, y - 3) or not inside(x - 2, y):
                    value = HIGHLIGHT
                elif not inside(x, y + 2) or not inside(x + 2, y):
                    value = OUTLINE
                else:
                    value = FILL
            elif any(inside(x + dx, y + dy) for dx in (-2, -1, 0, 1, 2)
                     for dy in (-2, -1, 0, 1, 2)) or inside(x - shadow, y - shadow):
                value = OUTLINE
            else:
                continue
            image.set(x, y, value)


def image():
    img = Indexed(WIDTH, HEIGHT, PALETTE)
    _draw(img, 0, _text_shape("THE QUORVANE"), 7)
    emblem = _join([_pattern(HEART), _text_shape("RESPECT"), _pattern(JOYSTICK)], 4)
    _draw(img, LOGO_H, emblem, 6)
    return img
