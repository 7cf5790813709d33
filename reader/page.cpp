// reader/page.cpp -- the page renderer: text lines in their colours and the heading figures
#include "reader/page.h"

#include <cmath>
#include <string_view>

#include "assets/reader_font.h"
#include "content/language.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "shell/frame.h"
#include "shell/state.h"

namespace {

// With ViewLeft at 24 and ViewWidth at 728 this gives 25 and a length of 727, so figures also keep
// one column off the left edge.
constexpr int FigureLeft = ViewLeft + 1;
constexpr int FigureLength = ViewWidth - 1;  // columns 25..751

// Figures stop one row inside the area on both edges, unlike text.
bool FigureRowShows(int r)
{
    return r > ViewTop && r < ViewTop + ViewHeight;
}

// Does no bounds check: callers test FigureRowShows first, since a row outside the view would give
// a pointer into other pixels or outside the buffer.
Pixel* FigureRow(int r)
{
    return WorkBuffer + FigureLeft + ScreenWidth * r;
}

void FillRow(int r, Pixel value)
{
    if (!FigureRowShows(r))
        return;
    Pixel* d = FigureRow(r);
    for (int k = 0; k < FigureLength; ++k)
        d[k] = value;
}

// On the full width: 250 pixels up, a plateau of 250, 248 pixels down to 2.
void DrawRamp(int r, Pixel channels)
{
    if (!FigureRowShows(r))
        return;
    Pixel* d = FigureRow(r);
    Pixel c = 0;
    // c climbs to 250 at k = 249, holds until k = 478, then falls through k = 726. It never passes
    // 255, so the copies in the three bytes cannot carry into each other.
    for (int k = 0; k < FigureLength; ++k) {
        if (k < 250)
            c += 1;
        if (k > ViewWidth - 250)
            c -= 1;
        d[k] = (c << 16 | c << 8 | c) & channels;
    }
}

Pixel RainbowLevel(int t, double rate)
{
    // The result lies in 1..249, so it is never negative and fits one byte when DrawRainbow shifts
    // it into place.
    return Pixel(std::nearbyint(std::sin(t * rate) * 124 + 125));
}

// FrameCounter grows by 14 per reader frame, so the colours move 14 pixels to the left each time.
void DrawRainbow(int r)
{
    if (!FigureRowShows(r))
        return;
    Pixel* d = FigureRow(r);
    for (int k = 0; k < FigureLength; ++k) {
        // The counter wraps like the 32-bit value it is.
        const int t = int(unsigned(k) + unsigned(FrameCounter));
        d[k] = RainbowLevel(t, 0.002) << 16 | RainbowLevel(t, 0.003) << 8 | RainbowLevel(t, 0.001);
    }
}

// The bar covers rows y + 3 to y + 9, brightest at y + 6, the row the one-line figures use. Each
// row is clipped separately, so a bar scrolls out row by row.
void DrawBar(int y, Pixel channels)
{
    static constexpr Pixel Levels[7] = {50, 100, 150, 200, 150, 100, 50};
    for (int j = 0; j < 7; ++j) {
        const Pixel b = Levels[j];
        FillRow(y + 3 + j, (b << 16 | b << 8 | b) & channels);
    }
}

void DrawFigure(int h, int y)
{
    constexpr Pixel R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;
    switch (h) {
    case 1: FillRow(y + 6, 0xFFFFFF); break;
    case 2: DrawRamp(y + 6, R | G | B); break;
    case 3: DrawRamp(y + 6, R); break;
    case 4: DrawRamp(y + 6, G); break;
    case 5: DrawRamp(y + 6, B); break;
    case 6: DrawRainbow(y + 6); break;
    case 7: DrawBar(y, R); break;
    case 8: DrawBar(y, G); break;
    case 9: DrawBar(y, B); break;
    case 10: DrawBar(y, R | G); break;
    case 11: DrawBar(y, R | B); break;
    case 12: DrawBar(y, G | B); break;
    case 13: DrawBar(y, R | G | B); break;
    default: break;
    }
}

}  // namespace

void RenderPage(int firstLine)
{
    const int column = ShownSection >= 0 && ShownSection <= SectionCount ? ShownSection : 0;
    // The first line starts 12 rows above the view, shifted by SubLineOffset, so a partly scrolled
    // line can show at the top edge.
    int y = SubLineOffset + ViewTop - 12;
    for (int i = firstLine; y < ViewTop + ViewHeight + 12 && i < LineCount; ++i, y += LinePitch) {
        if (i < 0)
            continue;
        // PageLineLimit itself is still drawn; the check bounds the array index even if LineCount
        // is larger.
        if (i > PageLineLimit)
            break;
        const std::string_view line = PageLines[i];
        if (const int h = HeadingNumber(line); h != 0)
            DrawFigure(h, y);
        else
            DrawReaderText(ViewLeft + 5, y, line, ViewLeft, ViewLeft + ViewWidth, ViewTop,
                           ViewTop + ViewHeight, LineColour[i][column]);
    }
}
