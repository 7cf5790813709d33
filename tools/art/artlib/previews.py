# PNG previews of the art for docs/art/: enlarged, with grids, so the details can be judged.
from .images import RGB, enlarge
from . import background, pointer, readerfont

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


def intro_font(sheet_image):
    """The 64 glyphs, 16 to a row, enlarged three times, white on black with a grid."""
    img = RGB(16 * 17 + 1, 4 * 17 + 1, (60, 60, 84))
    for g in range(64):
        gx, gy = 1 + (g % 16) * 17, 1 + (g // 16) * 17
        for y in range(16):
            for x in range(16):
                img.set(gx + x, gy + y, (236, 240, 236) if sheet_image.get(16 * g + x, y) else (0, 0, 0))
    return enlarge(img, 3)


def logos(logo_image):
    """Both logos at full size: on black, and over the intro's green raster bar."""
    bar = ["D"] * 3 + ["L"] * 3 + ["D"] * 3 + ["L"] * 6 + ["W"] * 3 + ["L"] * 3 + ["W"] * 7 + \
        ["L"] * 3 + ["W"] * 3 + ["L"] * 6 + ["D"] * 3 + ["L"] * 3 + ["D"] * 3
    colours = {"D": (0, 0xAA, 0), "L": (0x55, 0xDD, 0x55), "W": (255, 255, 255)}
    img = RGB(800, 4 * 75 + 10, (0, 0, 0))
    for n in range(4):
        base = 65 * (n % 2)
        top = 10 + 75 * n
        if n >= 2:
            for r in range(49):
                img.fill(50, top + 8 + r, 749, top + 8 + r, colours[bar[r]])
        for y in range(65):
            for c in range(50, 751):
                e = logo_image.get(c, base + y)
                if logo_image.palette[e] != (0, 0, 0):
                    img.set(c - 1, top + y, logo_image.palette[e])
    # Marks of the visible source columns 51..750.
    for y in range(0, 6):
        img.set(50, y, (255, 0, 0))
        img.set(749, y, (255, 0, 0))
    return img


def icons():
    """The five pointer icons in their colours, enlarged, on the surfaces they meet: the black page,
    the status window's blue and a face lit by the hover glow."""
    sets = [(0x111122, 0x5555bb, 0x9999cc)] + [(0x111144, 0x8888ee, 0xeeeeff)] * 4
    img = RGB(5 * 20 + 4, 3 * 22, (0, 0, 0))
    img.fill(0, 22, img.width - 1, 43, background.STATUS_FILL)
    img.fill(0, 44, img.width - 1, img.height - 1, (78, 80, 156))
    for n, (name, icon) in enumerate(pointer.icons()):
        for band in (0, 1, 2):
            for y in range(16):
                for x in range(16):
                    v = icon[y][x]
                    if v:
                        c = sets[n][v - 1]
                        img.set(4 + 20 * n + x, 3 + 22 * band + y, ((c >> 16) & 255, (c >> 8) & 255, c & 255))
    return enlarge(img, 8)
