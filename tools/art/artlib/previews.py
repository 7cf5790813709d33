# PNG previews of the art for docs/art/: enlarged, with grids, so the details can be judged.
from .images import RGB, enlarge
from . import readerfont

TINTS = [  # red, green, blue factors of colour codes 1..10
    (1, 1, 1), (1, .7, .7), (.7, 1, .7), (.7, .7, 1), (.7, .7, .7),
    (1, 1, .7), (1, .7, 1), (.7, 1, 1), (1, .8, .5), (1, 1, .5)]


def tinted(colour, factors):
    return tuple(int(round(c * f)) for c, f in zip(colour, factors))


def reader_font(sheet_image):
    """All 224 cells, 16 to a row with a grid, then the sample strip in the ten tints."""
    pal = sheet_image.palette
    scale = 4
    gw, gh = 16 * (readerfont.CELL_W + 1) + 1, 14 * (readerfont.CELL_H + 1) + 1
    sample = "THE QUORVANE 24: Monthly Chart. \x82t\x82 \x9b\xe0\xe1\xe3\xe4 \xc9\xcd\xbb\xda\xc4\xbf \xb0\xb1\xb2\xdb\xdc\xdf"
    strip_w = len(sample) * 9
    width = max(gw, strip_w + 4)
    height = gh + 4 + 10 * 13 + 4
    img = RGB(width, height, (40, 40, 56))
    for i in range(224):
        code = 32 + i
        gx, gy = 1 + (i % 16) * 10, 1 + (i // 16) * 13
        x0 = readerfont.cell_column(code)
        for y in range(12):
            for x in range(9):
                img.set(gx + x, gy + y, pal[sheet_image.get(x0 + x, y)])
    for t, factors in enumerate(TINTS):
        y0 = gh + 4 + 13 * t
        for i, ch in enumerate(sample):
            code = ord(ch)
            x0 = readerfont.cell_column(code)
            for y in range(12):
                for x in range(9):
                    e = sheet_image.get(x0 + x, y)
                    if t >= 8 and e == 0:
                        continue
                    img.set(2 + 9 * i + x, y0 + y, tinted(pal[e], factors))
    _draw_lines(img, gw + 6, 2, pal, sheet_image, JOIN_TEST)
    return enlarge(img, scale)


# Box, block and shade characters set edge to edge, to show that they join.
JOIN_TEST = [
    "\xc9\xcd\xcd\xcb\xcd\xcd\xbb \xda\xc4\xc4\xc2\xc4\xc4\xbf \xd5\xcd\xd1\xcd\xb8 \xd6\xc4\xd2\xc4\xb7",
    "\xba\xb0\xb1\xba\xb2\xdb\xba \xb3ab\xb3cd\xb3 \xb3x\xb3y\xb3 \xbax\xbay\xba",
    "\xcc\xcd\xcd\xce\xcd\xcd\xb9 \xc3\xc4\xc4\xc5\xc4\xc4\xb4 \xc6\xcd\xd8\xcd\xb5 \xc7\xc4\xd7\xc4\xb6",
    "\xba\xdc\xdf\xba\xdd\xde\xba \xb3gy\xb3Qj\xb3 \xb3x\xb3y\xb3 \xbax\xbay\xba",
    "\xc8\xcd\xcd\xca\xcd\xcd\xbc \xc0\xc4\xc4\xc1\xc4\xc4\xd9 \xd4\xcd\xcf\xcd\xbe \xd3\xc4\xd0\xc4\xbd",
    "\xdb\xdb\xdb\xdb\xdf\xdf\xdc\xdc\xb0\xb0\xb1\xb1\xb2\xb2\xdb\xdb \xc4\xcd\xc4\xcd\xc4\xcd \xf4\xf5",
    "\xdb\xdb\xdb\xdb\xdc\xdc\xdf\xdf\xb0\xb0\xb1\xb1\xb2\xb2\xdb\xdb \xfe\xf9\xfa\xf8 \xdd\xde\xde\xdd \xf4\xf5",
]


def _draw_lines(img, x0, y0, pal, sheet_image, lines):
    for row, text in enumerate(lines):
        for i, ch in enumerate(text):
            cx = readerfont.cell_column(ord(ch))
            for y in range(12):
                for x in range(9):
                    img.set(x0 + 9 * i + x, y0 + 12 * row + y, pal[sheet_image.get(cx + x, y)])
