# The two intro logos: "THE QUORVANE" and the tribute emblem (heart, "RESPECT", joystick),
# drawn as slanted, bevelled block letters with a dark outline and a drop shadow.
from .images import Indexed

WIDTH, HEIGHT, LOGO_H = 800, 130, 65
FIRST_COL, LAST_COL = 51, 750
OUTLINE, FILL, HIGHLIGHT = 1, 2, 3
PALETTE = [(0, 0, 0), (28, 18, 84), (232, 64, 44), (255, 222, 96)]

ROWS = 12           # letter height in coarse cells
CELL_W = 5          # pixels per cell across
SHAPE_H = 56        # pixels from the letters' top to bottom
SLANT = 0.22        # columns of lean per row
BORDER = 2          # outline thickness
SHADOW = (3, 2)     # drop shadow offset

# Logo letters on a 12-row grid: stems three cells wide, bars two cells high.
LETTERS = {
    "T": ["#########"] * 2 + ["...###..."] * 10,
    "H": ["###...###"] * 5 + ["#########"] * 2 + ["###...###"] * 5,
    "E": ["#########"] * 2 + ["###......"] * 3 + ["#######.."] * 2 + ["###......"] * 3 + ["#########"] * 2,
    "O": [".#######.", "#########"] + ["###...###"] * 8 + ["#########", ".#######."],
    "Q": [".#######..", "#########."] + ["###...###."] * 6
         + ["###..####.", "###...####", "##########", ".#######.#"],
    "U": ["###...###"] * 10 + ["#########", ".#######."],
    "R": ["########.", "#########"] + ["###...###"] * 3 + ["#########", "########."]
         + ["###..###.", "###...###", "###...###", "###...###", "###...###"],
    "V": ["###...###"] * 7 + [".###.###."] * 2 + ["..#####.."] * 2 + ["...###..."],
    "A": [".#######.", "#########"] + ["###...###"] * 3 + ["#########"] * 2 + ["###...###"] * 5,
    "N": ["####..###"] * 3 + ["#####.###"] * 3 + ["###.#####"] * 3 + ["###..####"] * 3,
    "S": [".########", "#########"] + ["###......"] * 3 + ["#########"] * 2
         + ["......###"] * 3 + ["#########", "########."],
    "P": ["########.", "#########"] + ["###...###"] * 3 + ["#########", "########."] + ["###......"] * 5,
    "C": [".########", "#########"] + ["###......"] * 8 + ["#########", ".########"],
    " ": ["...."] * 12,
}

HEART = ["",
         "..###...###..",
         ".#####.#####.",
         "#############",
         "#############",
         "#############",
         ".###########.",
         "..#########..",
         "...#######...",
         "....#####....",
         ".....###.....",
         "......#......"]

JOYSTICK = ["....####....",
            "...######...",
            "..########..",
            "...######...",
            "....####....",
            ".....##.....",
            ".....##.....",
            ".##..##.....",
            ".##.####....",
            "############",
            "############",
            "############"]


def _pattern(lines):
    width = max(len(l) for l in lines)
    return [[x < len(l) and l[x] == "#" for x in range(width)] for l in lines]


def _row_of(parts, gap):
    """Shapes side by side with gap empty cells between them."""
    rows = [[] for _ in range(ROWS)]
    for n, part in enumerate(parts):
        for y in range(ROWS):
            rows[y] += part[y] + ([False] * gap if n < len(parts) - 1 else [])
    return rows


def text_cells(text):
    return _row_of([_pattern(LETTERS[ch]) for ch in text], 2)


def emblem_cells():
    return _row_of([_pattern(HEART), text_cells("RESPECT"), _pattern(JOYSTICK)], 4)


def _draw(image, top, cells):
    """Renders the cells slanted and bevelled, centred in source columns 51..750."""
    cols = len(cells[0])
    lean = int(SLANT * SHAPE_H)
    total_w = cols * CELL_W + lean + SHADOW[0] + 2 * BORDER
    total_h = SHAPE_H + SHADOW[1] + 2 * BORDER
    assert total_w <= LAST_COL - FIRST_COL + 1 and total_h <= LOGO_H
    left = FIRST_COL + BORDER + (LAST_COL - FIRST_COL + 1 - total_w) // 2
    y0 = top + BORDER + (LOGO_H - total_h) // 2

    def inside(x, y):
        dy = y - y0
        if dy < 0 or dy >= SHAPE_H:
            return False
        dx = x - left - int(SLANT * (SHAPE_H - 1 - dy))
        if dx < 0 or dx >= cols * CELL_W:
            return False
        return cells[dy * ROWS // SHAPE_H][dx // CELL_W]

    near = [(dx, dy) for dx in range(-BORDER, BORDER + 1) for dy in range(-BORDER, BORDER + 1)]
    for y in range(top, top + LOGO_H):
        for x in range(FIRST_COL, LAST_COL + 1):
            if inside(x, y):
                if not inside(x, y - 3) or not inside(x - 2, y):
                    value = HIGHLIGHT
                elif not inside(x, y + 2) or not inside(x + 2, y):
                    value = OUTLINE
                else:
                    value = FILL
            elif any(inside(x + dx, y + dy) for dx, dy in near) or inside(x - SHADOW[0], y - SHADOW[1]):
                value = OUTLINE
            else:
                continue
            image.set(x, y, value)


def image():
    img = Indexed(WIDTH, HEIGHT, PALETTE)
    _draw(img, 0, text_cells("THE QUORVANE"))
    _draw(img, LOGO_H, emblem_cells())
    return img
