# Pointer icons and the button table, written as the integer list the issue compiler reads.

# The buttons' rectangles (X, Y, Width, Height; each covers X..X+Width, Y..Y+Height) and the
# colours of their hover glow, entries 1..21.
BUTTONS = [
    (72, 58, 169, 17, 140, 140, 255, "section 1, Editorial"),
    (72, 77, 169, 17, 140, 140, 255, "section 2, Monthly Chart"),
    (72, 97, 169, 17, 140, 140, 255, "section 3, Monthly Overview"),
    (72, 116, 169, 17, 140, 140, 255, "section 4, Group Of The Month"),
    (72, 136, 169, 17, 140, 140, 255, "section 5, Group Release Stats"),
    (539, 58, 169, 17, 140, 140, 255, "section 6, Yearly Stats"),
    (539, 77, 169, 17, 140, 140, 255, "section 7, Yearly Overview"),
    (539, 96, 169, 17, 140, 140, 255, "section 8, Group Of The Year"),
    (539, 115, 169, 17, 140, 140, 255, "section 9, Alltime Stats"),
    (539, 135, 169, 17, 140, 140, 255, "section 10, Alltime Overview"),
    (730, 61, 21, 14, 255, 100, 70, "sound on/off"),
    (28, 60, 21, 14, 255, 100, 70, "quit"),
    (764, 107, 16, 15, 140, 140, 255, "arrow above the scrollbar"),
    (764, 554, 16, 15, 140, 140, 255, "arrow below the scrollbar"),
    (339, 17, 21, 15, 200, 200, 255, "tune tab 1"),
    (364, 17, 21, 15, 200, 200, 255, "tune tab 2"),
    (389, 17, 21, 15, 200, 200, 255, "tune tab 3"),
    (414, 17, 21, 15, 200, 200, 255, "tune tab 4"),
    (351, 1, 0, 0, 0, 0, 0, "section 11, no face: the single pixel 351, 1"),
    (695, 45, 28, 11, 140, 140, 255, "section 12, Help tab"),
    (57, 45, 34, 11, 140, 140, 255, "section 13, Rules tab"),
]


def _outline(shape):
    """Cells of a filled shape become 1 where a side touches the outside, 2 inside."""
    def filled(x, y):
        return 0 <= x < 16 and 0 <= y < 16 and shape[y][x]

    icon = [[0] * 16 for _ in range(16)]
    for y in range(16):
        for x in range(16):
            if filled(x, y):
                edge = not all(filled(x + dx, y + dy) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
                icon[y][x] = 1 if edge else 2
    return icon


def arrow(head, shaft_end, half_width):
    """Tip at the top-left cell, straight top and left edges, a wide diagonal shaft. A light rim
    (value 3) runs outside the dark outline, so the arrow reads on the black page and on dark
    panels as well as on light faces; the tip stays dark. Inside, a highlight line under the top
    edge and along the shaft's upper edge."""
    shape = [[(x + y < head) or (abs(x - y) <= half_width and x + y < 2 * shaft_end)
              for x in range(16)] for y in range(16)]
    rim = _outline(shape)
    inner = [[shape[y][x] and rim[y][x] == 2 for x in range(16)] for y in range(16)]
    core = _outline(inner)
    icon = [[3 if rim[y][x] == 1 else core[y][x] for x in range(16)] for y in range(16)]
    icon[0][0] = 1
    # Highlight just inside the top edge and along the shaft's upper edge.
    for y in range(16):
        for x in range(15):
            if icon[y][x] == 2 and (icon[y - 1][x] == 1 and y == 2 or icon[y][x + 1] == 1 and x + y >= head):
                icon[y][x] = 3
    return icon


def updown(up_rows, down_rows, half_widths, gap):
    """An upward triangle over a downward one, split by a gap in columns 7 and 8."""
    shape = [[False] * 16 for _ in range(16)]
    for rows in (up_rows, down_rows[::-1]):
        for row, w in zip(rows, half_widths):
            for x in range(8 - w, 8 + w):
                if not (gap and x in (7, 8)):
                    shape[row][x] = True
    icon = [[0] * 16 for _ in range(16)]
    for y in range(16):
        for x in range(16):
            if shape[y][x]:
                inner = (0 < x < 15 and shape[y][x - 1] and shape[y][x + 1]
                         and y not in (up_rows[0], up_rows[-1], down_rows[0], down_rows[-1])
                         and shape[y - 1][x] and shape[y + 1][x])
                icon[y][x] = 2 if inner else 1
    return icon


def icons():
    return [
        ("icon 1: arrow pointer", arrow(10, 13, 3)),
        ("icon 2: the arrow, larger (drawn over buttons and the scrollbar)", arrow(12, 15, 3)),
        ("icon 3: up/down mark over scrollable text",
         updown(range(0, 7), range(9, 16), [2, 3, 4, 5, 6, 7, 8], True)),
        ("icon 4: smaller up/down mark at the drag anchor",
         updown(range(2, 7), range(9, 14), [2, 3, 4, 5, 6], True)),
        ("icon 5: drag marker at the pointer",
         updown(range(3, 7), range(9, 13), [1, 2, 3, 4], False)),
    ]


def text():
    lines = ["# Pointer icons and button table of THE QUORVANE 24, written by tools/art/generate.",
             "# Five 16 x 16 icons, one row per line (0 transparent, 1 outline, 2 fill,",
             "# 3 highlight), then 21 buttons: X Y Width Height Red Green Blue.", ""]
    for name, icon in icons():
        lines.append("# " + name)
        lines += [" ".join(str(v) for v in row) for row in icon]
        lines.append("")
    lines.append("# buttons: X Y Width Height Red Green Blue")
    for n, (x, y, w, h, r, g, b, role) in enumerate(BUTTONS, 1):
        lines.append("%3d %3d %3d %3d %3d %3d %3d   # entry %d: %s" % (x, y, w, h, r, g, b, n, role))
    return "\n".join(lines) + "\n"
