// intro/intro_font.cpp -- the intro font and its text drawing
#include "intro/intro_font.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "assets/images.h"
#include "content/issue.h"
#include "platform/platform.h"

namespace Owned {
std::uint8_t IntroFont[IntroFontWidth * IntroFontHeight];
Pixel IntroFontPalette[256];
}  // namespace Owned
const std::uint8_t (&IntroFont)[IntroFontWidth * IntroFontHeight] = Owned::IntroFont;
const Pixel (&IntroFontPalette)[256] = Owned::IntroFontPalette;

namespace {

constexpr int GlyphCount = 64;
constexpr int GlyphSize = 16;
constexpr int ScrollerLeft = 51;
constexpr int ScrollerRight = 749;

// Bit j of row r: column j of the glyph is ink (its palette entry is not black).
std::uint16_t GlyphInk[GlyphCount][GlyphSize];

}  // namespace

void DecodeIntroFont()
{
    if (IssueIntroFontPalette.size >= 768)
        for (int i = 0; i < 256; ++i)
            Owned::IntroFontPalette[i] = PaletteEntryPixel(IssueIntroFontPalette.bytes, i);
    if (IssueIntroFontSheet.size >= IntroFontWidth * IntroFontHeight)
        for (int n = 0; n < IntroFontWidth * IntroFontHeight; ++n)
            Owned::IntroFont[n] = IssueIntroFontSheet.bytes[n];
    BuildIntroGlyphInk();
}

void BuildIntroGlyphInk()
{
    for (int g = 0; g < GlyphCount; ++g)
        for (int r = 0; r < GlyphSize; ++r) {
            const std::uint8_t* src = IntroFont + r * IntroFontWidth + GlyphSize * g;
            unsigned ink = 0;
            for (int j = 0; j < GlyphSize; ++j)
                if (IntroFontPalette[src[j]] != 0)
                    ink |= 1u << j;
            GlyphInk[g][r] = std::uint16_t(ink);
        }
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
    const unsigned window = (0xFFFFu >> (GlyphSize - 1 - j1)) & (0xFFFFu << j0);
    const int rows = lastRow < GlyphSize - 1 ? lastRow : GlyphSize - 1;
    for (int r = 0; r <= rows; ++r) {
        const int py = y + r;
        unsigned ink = GlyphInk[glyph][r] & window;
        if (py < 0 || py >= ScreenHeight || ink == 0)
            continue;
        // Only the ink is stored: the holes keep what lies below.
        Pixel* dst = WorkBuffer + ScreenWidth * py + x;
        // Strokes are runs of several columns: one fill per run.
        while (ink != 0) {
            const int j = std::countr_zero(ink);
            const int n = std::countr_one(ink >> j);
            std::fill_n(dst + j, n, colour);
            ink &= ~(((1u << n) - 1) << j);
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
