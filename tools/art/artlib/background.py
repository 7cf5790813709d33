# The reader's background picture: masthead, button faces, status panel, page frame,
# scrollbar and scroller band, drawn on the 800 x 600 screen the reader copies every frame.
from . import introfont, pointer, readerfont
from .images import RGB

W, H = 800, 600
BUTTONS = {n: b[:4] for n, b in enumerate(pointer.BUTTONS, 1)}
PAGE = (24, 169, 752, 555)            # left, top, right, bottom, inclusive
GROOVE = (765, 126, 778, 550)
SCROLLER = (24, 567, 753, 582)        # pure black; the scroller runs on rows 569..580
STATUS = (266, 61, 511, 150)
TITLE_BAR = (282, 40, 502, 55)
LABELS = {1: "Editorial", 2: "Monthly Chart", 3: "Monthly Overview", 4: "Group Of The Month",
          5: "Group Release Stats", 6: "Yearly Stats", 7: "Yearly Overview",
          8: "Group Of The Year", 9: "Alltime Stats", 10: "Alltime Overview",
          20: "Help", 21: "Rules", 15: "1", 16: "2", 17: "3", 18: "4"}

# The house colours.
BACK_TOP, BACK_BOTTOM = (30, 26, 70), (8, 8, 22)
METAL_LIGHT, METAL, METAL_DARK = (132, 146, 206), (70, 80, 138), (18, 20, 44)
# Faces are dark keys with white labels: the highlight the reader blends over the chosen one
# lifts the dark face towards red and keeps the label bright, so it reads lit (tools/art/measure).
FACE_TOP, FACE_BOTTOM = (24, 28, 70), (2, 3, 12)
FACE_LIGHT, FACE_DARK = (118, 132, 214), (0, 0, 6)
LABEL, LABEL_SHADOW = (255, 255, 255), (0, 0, 0)
RED_TOP, RED_BOTTOM, RED_LIGHT = (96, 22, 22), (30, 4, 6), (220, 110, 96)
PAGE_FILL = readerfont.palette()[0]   # the paper of the opaque text cells
STATUS_FILL, TITLE_FILL = (14, 22, 84), (30, 42, 128)
GROOVE_FILL = (26, 28, 52)
MASTHEAD = ((255, 232, 120), (226, 72, 40), (14, 8, 40), (255, 250, 220))  # top, bottom, outline, shine


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def gradient(img, x0, y0, x1, y1, top, bottom):
    for y in range(y0, y1 + 1):
        t = (y - y0) / max(1, y1 - y0)
        img.fill(x0, y, x1, y, mix(top, bottom, t))


def bevel(img, x0, y0, x1, y1, light, dark, width=1):
    """Raised edge: light along the top and left, dark along the bottom and right."""
    for i in range(width):
        img.fill(x0 + i, y0 + i, x1 - i, y0 + i, light)
        img.fill(x0 + i, y0 + i, x0 + i, y1 - i, light)
        img.fill(x0 + i, y1 - i, x1 - i, y1 - i, dark)
        img.fill(x1 - i, y0 + i, x1 - i, y1 - i, dark)


def plate(img, x0, y0, x1, y1):
    """A raised metal plate that panels and buttons sit on."""
    img.fill(x0, y0, x1, y1, METAL_DARK)
    gradient(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, mix(METAL, METAL_LIGHT, 0.25), mix(METAL, METAL_DARK, 0.45))
    bevel(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, METAL_LIGHT, mix(METAL_DARK, METAL, 0.4))


def plate_union(img, rects):
    """One raised plate over the union of rectangles (x0, y0, x1, y1 inclusive)."""
    def inside(x, y):
        return any(a <= x <= c and b <= y <= d for a, b, c, d in rects)

    top = min(r[1] for r in rects)
    bottom = max(r[3] for r in rects)
    for y in range(top, bottom + 1):
        colour = mix(mix(METAL, METAL_LIGHT, 0.25), mix(METAL, METAL_DARK, 0.45),
                     (y - top) / max(1, bottom - top))
        for a, b, c, d in rects:
            if b <= y <= d:
                img.fill(a, y, c, y, colour)
    for a, b, c, d in rects:
        for y in range(b, d + 1):
            for x in range(a, c + 1):
                if not all(inside(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    img.set(x, y, METAL_DARK)
                elif not inside(x, y - 2) or not inside(x - 2, y):
                    img.set(x, y, METAL_LIGHT)
                elif not inside(x, y + 2) or not inside(x + 2, y):
                    img.set(x, y, mix(METAL_DARK, METAL, 0.4))


def well(img, x0, y0, x1, y1, fill, border=2):
    """A sunken area with fill inside x0..x1 x y0..y1 and its rim just outside."""
    bevel(img, x0 - border, y0 - border, x1 + border, y1 + border, METAL_DARK, METAL_LIGHT)
    if border > 1:
        bevel(img, x0 - 1, y0 - 1, x1 + 1, y1 + 1, (4, 4, 12), mix(METAL, METAL_DARK, 0.5))
    img.fill(x0, y0, x1, y1, fill)


class TextPen:
    """Draws with the reader font sheet: each cell entry is coverage 0..7 of the colour."""

    def __init__(self, sheet_image):
        self.sheet = sheet_image

    def cell(self, code):
        x0 = 9 * (code - 32) + 1
        return [[self.sheet.get(x0 + x, y) for x in range(9)] for y in range(12)]

    def ink_span(self, code):
        cols = [x for x in range(9) if any(r[x] for r in self.cell(code))]
        return (cols[0], cols[-1]) if cols else None

    def layout(self, text, gap):
        """Proportional placement: (code, offset of the cell's column 0) and total width."""
        out, x = [], 0
        for ch in text:
            code = ord(ch)
            span = self.ink_span(code)
            if span is None:
                x += 4
                continue
            out.append((code, x - span[0]))
            x += span[1] - span[0] + 1 + gap
        return out, x - gap

    def width(self, text, gap=1):
        return self.layout(text, gap)[1]

    def draw(self, img, x, y, text, colour, gap=1, shadow=None):
        placed, _ = self.layout(text, gap)
        for dx, dy, col in ((1, 1, shadow), (0, 0, colour)):
            if col is None:
                continue
            for code, off in placed:
                for r, row in enumerate(self.cell(code)):
                    for c, e in enumerate(row):
                        if e:
                            img.blend(x + off + c + dx, y + r + dy, col, e / 7.0)

    def draw_mono(self, img, x, y, text, colour, advance=9, shadow=None):
        for dx, dy, col in ((1, 1, shadow), (0, 0, colour)):
            if col is None:
                continue
            for i, ch in enumerate(text):
                for r, row in enumerate(self.cell(ord(ch))):
                    for c, e in enumerate(row):
                        if e:
                            img.blend(x + advance * i + c + dx, y + r + dy, col, e / 7.0)


def _letter_width(ch):
    bits = introfont.bitmap(ch)
    return 3 if ch == " " else max(c + 1 for r in bits for c in range(8) if r[c])


def masthead_width(text, scale):
    return (sum(_letter_width(ch) + 1 for ch in text) - 1) * scale


def masthead_text(img, x, y, text, scale, top, bottom, outline, shine):
    """Block letters of the intro font, outlined, shaded from top to bottom, with a shine row."""
    cells = [(introfont.bitmap(ch), _letter_width(ch)) for ch in text]
    shape = set()
    cx = 0
    for bits, width in cells:
        for r in range(8):
            for c in range(width):
                if bits[r][c]:
                    for yy in range(scale):
                        for xx in range(scale):
                            shape.add((x + (cx + c) * scale + xx, y + r * scale + yy))
        cx += width + 1
    height = 8 * scale
    for (px, py) in shape:
        for dx in (-1, 0, 1, 2):
            for dy in (-1, 0, 1, 2):
                if (px + dx, py + dy) not in shape:
                    img.set(px + dx, py + dy, outline)
    for (px, py) in shape:
        t = (py - y) / (height - 1)
        colour = mix(top, bottom, t)
        if (px, py - scale // 2 - 1) not in shape:
            colour = mix(colour, shine, 0.75)
        img.set(px, py, colour)


def button_face(img, rect, top, bottom, light, dark):
    """A glass key: a sheen over its top rows falling into the dark its label sits on."""
    x, y, w, h = rect
    sheen = max(2, (h + 1) // 4)
    gradient(img, x, y, x + w, y + sheen, top, mix(top, bottom, 0.7))
    gradient(img, x, y + sheen + 1, x + w, y + h, mix(top, bottom, 0.8), bottom)
    bevel(img, x, y, x + w, y + h, light, dark)


def speaker(img, x, y, colour):
    """A speaker with two sound waves, 14 x 8, top-left at (x, y)."""
    rows = ["....##....#...",
            "...###.....#..",
            "######..#...#.",
            "######...#..#.",
            "######...#..#.",
            "######..#...#.",
            "...###.....#..",
            "....##....#..."]
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch == "#":
                img.set(x + c, y + r, colour)


def cross(img, x, y, size, colour):
    for i in range(size):
        for t in (0, 1):
            img.set(x + i + t, y + i, colour)
            img.set(x + size - 1 - i + t, y + i, colour)


def triangle(img, cx, y, rows, up, colour):
    for r in range(rows):
        half = r if up else rows - 1 - r
        img.fill(cx - half, y + r, cx + half, y + r, colour)


def note(img, x, y, colour):
    """An eighth note, 5 x 9, top-left at (x, y): the tune tabs' mark."""
    rows = ["..#..", "..##.", "..#.#", "..#..", "..#..", ".##..", "###..", "###..", ".#..."]
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch == "#":
                img.set(x + c, y + r, colour)


# Small capitals, 4 x 5, for the labels engraved on tabs where the reader font has no room.
SMALL_CAPS = {
    "E": ["####", "#...", "###.", "#...", "####"], "H": ["#..#", "#..#", "####", "#..#", "#..#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "L": ["#...", "#...", "#...", "#...", "####"],
    "P": ["###.", "#..#", "###.", "#...", "#..."], "R": ["###.", "#..#", "###.", "#.#.", "#..#"],
    "S": [".###", "#...", ".##.", "...#", "###."], "U": ["#..#", "#..#", "#..#", "#..#", ".##."],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"], "T": ["###", ".#.", ".#.", ".#.", ".#."],
}


def small_caps_width(text):
    return sum(len(SMALL_CAPS[ch][0]) + 1 for ch in text) - 1


def small_caps(img, x, y, text, colour, shadow):
    for dx, dy, col in ((1, 1, shadow), (0, 0, colour)):
        cx = x
        for ch in text:
            rows = SMALL_CAPS[ch]
            for r, line in enumerate(rows):
                for c, bit in enumerate(line):
                    if bit == "#":
                        img.set(cx + c + dx, y + r + dy, col)
            cx += len(rows[0]) + 1


def door_mark(img, x):
    """A faint arrowhead under the top edge, pointing up at the one-pixel door in row 1."""
    for r, half in ((2, 0), (3, 1), (4, 2)):
        for c in range(x - half, x + half + 1):
            img.set(c, r, mix(img.get(c, r), (150, 140, 210), 0.45))


def face_label(img, pen, rect, text, centre=True, y_off=4, x_off=8):
    x, y, w, h = rect
    tx = x + (w + 1 - pen.width(text)) // 2 if centre else x + x_off
    pen.draw(img, tx, y + y_off, text, LABEL, shadow=LABEL_SHADOW)


def picture(sheet_image, number):
    img = RGB(W, H)
    pen = TextPen(sheet_image)
    # Backdrop: a dark indigo fall with faint scan lines.
    for y in range(H):
        base = mix(BACK_TOP, BACK_BOTTOM, min(1.0, y / 420.0))
        if y % 2:
            base = mix(base, (0, 0, 0), 0.18)
        img.fill(0, y, W - 1, y, base)

    # Masthead: the name on the left, the tune tabs on the status console's top, the tag line and
    # the number in a badge of its own on the right.
    img.fill(0, 0, W - 1, 1, METAL_DARK)
    # A dim raster bar behind the masthead, in memory of the intro.
    for r in range(29):
        t = 1.0 - abs(r - 14) / 14.0
        colour = mix(BACK_TOP, (92, 60, 150), 0.55 * t * t)
        if r % 2:
            colour = mix(colour, (0, 0, 0), 0.18)
        img.fill(0, 6 + r, W - 1, 6 + r, colour)
    width = masthead_width("THE QUORVANE", 3)
    masthead_text(img, 322 - width, 9, "THE QUORVANE", 3, *MASTHEAD)
    pen.draw(img, 452, 9, "THE CHART MAGAZINE", (196, 204, 255), gap=2, shadow=LABEL_SHADOW)
    pen.draw(img, 452, 21, "the scene's monthly votes", (150, 160, 220), gap=1, shadow=LABEL_SHADOW)
    digits = str(number)
    badge_w = 34 + masthead_width(digits, 3) + 8
    bx1 = 789
    bx0 = bx1 - badge_w
    plate(img, bx0 - 3, 4, bx1 + 3, 39)
    well(img, bx0, 7, bx1, 36, (10, 10, 30))
    small_caps(img, bx0 + 7, 19, "ISSUE", (196, 204, 255), LABEL_SHADOW)
    masthead_text(img, bx0 + 34, 10, digits, 3, *MASTHEAD)

    # Section plates, each with its tab on the top edge (Rules on the left, Help on the right), the
    # quit and sound buttons beside them, and the status console with the tune tabs on its top.
    plate_union(img, [(56, 57, 247, 158), (56, 42, 95, 58)])
    plate_union(img, [(533, 57, 724, 158), (691, 42, 724, 58)])
    plate_union(img, [(258, 34, 519, 157), (334, 5, 440, 35)])
    small_caps(img, 387 - small_caps_width("TUNES") // 2, 9, "TUNES", (196, 204, 255), LABEL_SHADOW)
    for n in range(1, 11):
        button_face(img, BUTTONS[n], FACE_TOP, FACE_BOTTOM, FACE_LIGHT, FACE_DARK)
        face_label(img, pen, BUTTONS[n], LABELS[n], centre=False)
    for n in (20, 21):
        x, y, w, h = BUTTONS[n]
        button_face(img, BUTTONS[n], FACE_TOP, FACE_BOTTOM, FACE_LIGHT, FACE_DARK)
        label = LABELS[n].upper()
        small_caps(img, x + (w + 1 - small_caps_width(label)) // 2, y + 3, label, LABEL, LABEL_SHADOW)
    for n in (15, 16, 17, 18):
        x, y, w, h = BUTTONS[n]
        button_face(img, BUTTONS[n], FACE_TOP, FACE_BOTTOM, FACE_LIGHT, FACE_DARK)
        note(img, x + 4, y + 3, (170, 180, 240))
        pen.draw(img, x + 11, y + 3, LABELS[n], LABEL, shadow=LABEL_SHADOW)
    door_mark(img, BUTTONS[19][0])
    # Quit and sound buttons on small plates of their own.
    plate(img, 22, 55, 55, 79)
    plate(img, 725, 56, 757, 80)
    for n in (11, 12):
        button_face(img, BUTTONS[n], RED_TOP, RED_BOTTOM, RED_LIGHT, FACE_DARK)
    x, y, w, h = BUTTONS[11]
    speaker(img, x + 4, y + 4, LABEL)
    x, y, w, h = BUTTONS[12]
    cross(img, x + 6, y + 3, 9, LABEL)

    # Status window: title bar and panel.
    well(img, *TITLE_BAR, TITLE_FILL)
    well(img, *STATUS, STATUS_FILL)

    # Page, scrollbar, scroller band.
    plate_union(img, [(16, 161, 788, 596), (755, 101, 788, 161)])
    well(img, *PAGE, PAGE_FILL, border=3)
    well(img, GROOVE[0], GROOVE[1], GROOVE[2], GROOVE[3], GROOVE_FILL)
    for n, up in ((13, True), (14, False)):
        x, y, w, h = BUTTONS[n]
        button_face(img, BUTTONS[n], FACE_TOP, FACE_BOTTOM, FACE_LIGHT, FACE_DARK)
        triangle(img, x + 8, y + 5, 6, up, LABEL)
    well(img, *SCROLLER, (0, 0, 0))
    hint = "Up/Down or wheel: scroll   Left/Right: scroller speed   Esc: leave"
    pen.draw_mono(img, 24, 585, hint, (178, 188, 236), advance=8, shadow=METAL_DARK)
    return img
