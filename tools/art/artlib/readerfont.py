# The reader font: 9 x 12 cells for codes 32..255 in the code page 437 arrangement.
#
# Letters, digits and signs are rasterised from DejaVu Sans Mono (fonts-dejavu-core) with
# FreeType's hinting so stems fall on whole pixels; the box-drawing, block and shade
# characters are drawn here geometrically so that they meet across neighbouring cells.
from .freetype import Font
from .images import Indexed

CELL_W, CELL_H = 9, 12
SHEET_W, SHEET_H = 2048, 12
FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
FALLBACK_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
PIXELS = 11          # nominal pixel size: caps 8 rows, descenders 2
BASELINE = 9         # first row below the letters' baseline
PEN = 1              # the 7-pixel advance sits in columns 1..7
STROKE = 7
SHADE_ENTRIES = {176: 2, 177: 4, 178: 6}

# Box-drawing geometry, shared by every cell so lines join at the 9 / 12 pitch.
V_SINGLE = 4
V_DOUBLE = (2, 6)
H_SINGLE = 6
H_DOUBLE = (4, 8)

# Arms of each box character: up, down, left, right; 0 none, 1 single, 2 double.
BOX_ARMS = {
    179: (1, 1, 0, 0), 180: (1, 1, 1, 0), 181: (1, 1, 2, 0), 182: (2, 2, 1, 0),
    183: (0, 2, 1, 0), 184: (0, 1, 2, 0), 185: (2, 2, 2, 0), 186: (2, 2, 0, 0),
    187: (0, 2, 2, 0), 188: (2, 0, 2, 0), 189: (2, 0, 1, 0), 190: (1, 0, 2, 0),
    191: (0, 1, 1, 0), 192: (1, 0, 0, 1), 193: (1, 0, 1, 1), 194: (0, 1, 1, 1),
    195: (1, 1, 0, 1), 196: (0, 0, 1, 1), 197: (1, 1, 1, 1), 198: (1, 1, 0, 2),
    199: (2, 2, 0, 1), 200: (2, 0, 0, 2), 201: (0, 2, 0, 2), 202: (2, 0, 2, 2),
    203: (0, 2, 2, 2), 204: (2, 2, 0, 2), 205: (0, 0, 2, 2), 206: (2, 2, 2, 2),
    207: (1, 0, 2, 2), 208: (2, 0, 1, 1), 209: (0, 1, 2, 2), 210: (0, 2, 1, 1),
    211: (2, 0, 0, 1), 212: (1, 0, 0, 2), 213: (0, 1, 0, 2), 214: (0, 2, 0, 1),
    215: (2, 2, 1, 1), 216: (1, 1, 2, 2), 217: (1, 0, 1, 0), 218: (0, 1, 0, 1),
}

# Full, lower half, left half, right half, upper half: (x0, x1, y0, y1) inclusive.
BLOCKS = {219: (0, 8, 0, 11), 220: (0, 8, 6, 11), 221: (0, 3, 0, 11),
          222: (4, 8, 0, 11), 223: (0, 8, 0, 5)}


def palette():
    """Entry 0 black, 1..6 greys darker to brighter, 7 the full stroke."""
    full = (252, 254, 252)
    return [tuple(int(round(c * i / 7.0)) for c in full) for i in range(8)]


def cell_column(code):
    return 9 * (code - 32) + 1


def char_of(code):
    if code == 127:
        return "\u2302"
    return bytes([code]).decode("cp437")


def _box_cell(arms):
    up, down, left, right = arms
    cell = [[0] * CELL_W for _ in range(CELL_H)]
    last_x, last_y = CELL_W - 1, CELL_H - 1

    def hline(y, x0, x1):
        for x in range(x0, x1 + 1):
            cell[y][x] = STROKE

    def vline(x, y0, y1):
        for y in range(y0, y1 + 1):
            cell[y][x] = STROKE

    vertical = max(up, down)
    horizontal = max(left, right)
    # Horizontal arms run from the cell edge to where they meet the vertical lines.
    for side, kind in (("left", left), ("right", right)):
        if kind == 1:
            if vertical == 2:
                end = V_DOUBLE[0] if (up == 2 and down == 2) else V_DOUBLE[1]
                if side == "right":
                    end = V_DOUBLE[1] if (up == 2 and down == 2) else V_DOUBLE[0]
            else:
                end = V_SINGLE
            if side == "left":
                hline(H_SINGLE, 0, end)
            else:
                hline(H_SINGLE, end, last_x)
        elif kind == 2:
            for row in H_DOUBLE:
                if vertical == 2:
                    blocked = up if row == H_DOUBLE[0] else down
                    if side == "left":
                        end = V_DOUBLE[0] if blocked else V_DOUBLE[1]
                    else:
                        end = V_DOUBLE[1] if blocked else V_DOUBLE[0]
                elif vertical == 1:
                    end = V_SINGLE
                else:
                    end = last_x if side == "left" else 0
                if side == "left":
                    hline(row, 0, end)
                else:
                    hline(row, end, last_x)
    # Vertical arms likewise, from the top or bottom edge towards the horizontal lines.
    for side, kind in (("up", up), ("down", down)):
        if kind == 1:
            if horizontal == 2:
                if left == 2 and right == 2:
                    end = H_DOUBLE[0] if side == "up" else H_DOUBLE[1]
                else:
                    end = H_DOUBLE[1] if side == "up" else H_DOUBLE[0]
            else:
                end = H_SINGLE
            if side == "up":
                vline(V_SINGLE, 0, end)
            else:
                vline(V_SINGLE, end, last_y)
        elif kind == 2:
            near, far = (H_DOUBLE[0], H_DOUBLE[1]) if side == "up" else (H_DOUBLE[1], H_DOUBLE[0])
            for col in V_DOUBLE:
                beside = left if col == V_DOUBLE[0] else right
                if beside == 2:
                    end = near
                elif horizontal == 2:
                    end = far
                elif horizontal == 1:
                    end = H_SINGLE
                else:
                    end = last_y if side == "up" else 0
                if side == "up":
                    vline(col, 0, end)
                else:
                    vline(col, end, last_y)
    return cell


def _fits(glyph, pen, baseline):
    x0 = pen + glyph.left
    y0 = baseline - glyph.top
    return (x0 >= 0 and x0 + glyph.width <= CELL_W and y0 >= 0
            and y0 + glyph.height <= CELL_H)


def _place(glyph, pen, baseline):
    cell = [[0] * CELL_W for _ in range(CELL_H)]
    for r, row in enumerate(glyph.rows):
        for c, v in enumerate(row):
            x, y = pen + glyph.left + c, baseline - glyph.top + r
            if 0 <= x < CELL_W and 0 <= y < CELL_H:
                cell[y][x] = max(cell[y][x], int(round(v * STROKE / 255.0)))
    return cell


def _close_gaps(glyph, baseline):
    """Drops blank rows between an accent and its letter when the accent would stick out
    of the cell's top."""
    over = glyph.top - baseline
    while over > 0:
        blank = [i for i in range(1, glyph.height - 1) if not any(glyph.rows[i])]
        if not blank:
            break
        del glyph.rows[blank[0]]
        glyph.top -= 1
        over -= 1
    return glyph


def _text_cell(fonts, char):
    """The glyph at the nominal size on the common baseline if it fits; else squeezed in
    height (accented capitals), or with the gap under its accent closed, then smaller, and
    only then moved off the baseline."""
    font = next((f for f in fonts if f.has(char)), fonts[0])
    tries = [(p, h, BASELINE, close) for p in range(PIXELS, 5, -1) for close in (False, True)
             for h in (p, p - 1, p - 2)]
    tries += [(p, p, b, False) for p in range(PIXELS, 5, -1) for b in (BASELINE + 1, BASELINE - 1)]
    for pixels, height, baseline, close in tries:
        glyph = font.render(char, pixels, height=height)
        if close:
            glyph = _close_gaps(glyph, baseline)
        pen = int((CELL_W - round(glyph.advance)) // 2) if glyph.advance <= CELL_W else 0
        for shift in (0, -1, 1):
            if _fits(glyph, pen + shift, baseline):
                return _place(glyph, pen + shift, baseline)
    return _place(glyph, 0, BASELINE)


def _house_cell():
    # U+2302 is missing from the monospaced face: a small house on the same grid.
    rows = ["         ",
            "    7    ",
            "   757   ",
            "  75 57  ",
            " 75   57 ",
            " 7     7 ",
            " 7     7 ",
            " 7     7 ",
            " 7777777 "]
    return [[int(ch) if ch != " " else 0 for ch in line] for line in rows] + \
        [[0] * CELL_W for _ in range(CELL_H - len(rows))]


def _integral_cell(top):
    # The halves of the integral sign run on the single-line column so that 244 over 245
    # (and over 179) joins into one sign.
    cell = [[0] * CELL_W for _ in range(CELL_H)]
    for y in range(CELL_H):
        cell[y][V_SINGLE] = STROKE
    hook = [(V_SINGLE + 1, 0), (V_SINGLE + 2, 0), (V_SINGLE + 3, 1)]
    if top:
        cell[0][V_SINGLE] = 4
        for x, y in hook:
            cell[y][x] = STROKE
        cell[1][V_SINGLE + 2] = 3
    else:
        cell[CELL_H - 1][V_SINGLE] = 4
        for x, y in hook:
            cell[CELL_H - 1 - y][CELL_W - 1 - x] = STROKE
        cell[CELL_H - 2][CELL_W - 1 - V_SINGLE - 2] = 3
    return cell


# Hand-drawn cells where the rasterised glyph would be too small to read.
FRACTIONS = {
    171: [".........",
          ".7.....7.",
          "77....7..",
          ".7....7..",
          ".7...7...",
          "777..7...",
          "....7....",
          "...7..77.",
          "...7.7..7",
          "..7....7.",
          "..7...7..",
          ".7...7777"],
    172: [".........",
          ".7.....7.",
          "77....7..",
          ".7....7..",
          ".7...7...",
          "777..7...",
          "....7....",
          "...7...7.",
          "...7..77.",
          "..7..7.7.",
          "..7..7777",
          ".7.....7."],
}


def glyph_cells():
    """Maps code 32..255 to its 12 rows of 9 palette entries."""
    fonts = [Font(FONT_PATH), Font(FALLBACK_PATH)]
    cells = {}
    for code in range(32, 256):
        if code in (32, 255):
            cells[code] = [[0] * CELL_W for _ in range(CELL_H)]
        elif code in BOX_ARMS:
            cells[code] = _box_cell(BOX_ARMS[code])
        elif code in BLOCKS:
            x0, x1, y0, y1 = BLOCKS[code]
            cells[code] = [[STROKE if (x0 <= x <= x1 and y0 <= y <= y1) else 0
                            for x in range(CELL_W)] for y in range(CELL_H)]
        elif code in SHADE_ENTRIES:
            cells[code] = [[SHADE_ENTRIES[code]] * CELL_W for _ in range(CELL_H)]
        elif code == 127:
            cells[code] = _house_cell()
        elif code in FRACTIONS:
            cells[code] = [[STROKE if ch == "7" else 0 for ch in row] for row in FRACTIONS[code]]
        elif code in (244, 245):
            cells[code] = _integral_cell(code == 244)
        else:
            cells[code] = _text_cell(fonts, char_of(code))
    return cells


def sheet(cells):
    image = Indexed(SHEET_W, SHEET_H, palette())
    for code, cell in cells.items():
        x0 = cell_column(code)
        for y in range(CELL_H):
            for x in range(CELL_W):
                image.set(x0 + x, y, cell[y][x])
    return image
