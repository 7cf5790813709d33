// intro/intro_font.cpp -- the intro font and its text drawing
#include "intro/intro_font.h"

#include <algorithm>
#include <cmath>

#include "assets/images.h"
#include "content/issue.h"
#include "platform/platform.h"

std::uint8_t IntroFont[IntroFontWidth * IntroFontHeight];
Pixel IntroFontPalette[256];

namespace {

constexpr int GlyphCount = 64;
constexpr int GlyphSize = 16;
constexpr int ScrollerLeft = 51;
constexpr int ScrollerRight = 749;

}  // namespace

void DecodeIntroFont()
{
    if (IssueIntroFontPalette.size >= 768)
        for (int i = 0; i < 256; ++i)
            IntroFontPalette[i] = PaletteEntryPixel(IssueIntroFontPalette.bytes, i);
    if (IssueIntroFontSheet.size >= IntroFontWidth * IntroFontHeight)
        for (int n = 0; n < IntroFontWidth * IntroFontHeight; ++n)
            IntroFont[n] = IssueIntroFontSheet.bytes[n];
}

void DrawIntroGlyph(int x, int y, int glyph, int lastRow, Pixel colour)
{
    if (glyph < 0 || glyph >= GlyphCount)
        return;
    // The scroller's row is seen through its window; everything else only through the frame.
    int left = 0, right = ScreenWidth - 1;
    if (y == IntroScrollerRow)
        left = ScrollerLeft, right = ScrollerRight;
    // The glyph's columns inside that window, worked out once per glyph.
    const long long j0 = std::max<long long>(0, left - (long long)x);
    const long long j1 = std::min<long long>(GlyphSize - 1, right - (long long)x);
    if (j0 > j1)
        return;
    const int rows = lastRow < GlyphSize - 1 ? lastRow : GlyphSize - 1;
    for (int r = 0; r <= rows; ++r) {
        const int py = y + r;
        if (py < 0 || py >= ScreenHeight)
            continue;
        const std::uint8_t* src = IntroFont + r * IntroFontWidth + GlyphSize * glyph;
        Pixel* dst = WorkBuffer + ScreenWidth * py;
        for (int j = int(j0); j <= int(j1); ++j) {
            // A select rather than a branch: ink and holes alternate along a row.
            Pixel& d = dst[x + j];
            d = IntroFontPalette[src[j]] != 0 ? colour : d;
        }
    }
}

void DrawIntroText(std::string_view text, int x, int y, int lastRow, Pixel colour)
{
    for (unsigned char c : text) {
        DrawIntroGlyph(x, y, int(c) - 32, lastRow, colour);
        x += GlyphSize;
    }
}
