// assets/reader_font.cpp -- the reader font's tints and its clipped text drawing
#include "assets/reader_font.h"

#include <algorithm>
#include <cstring>

#include "content/issue.h"

namespace Owned {
std::uint8_t ReaderFont[ReaderFontWidth * ReaderFontHeight];
Pixel TintTable[256][ColourCodeCount + 1];
}  // namespace Owned
const std::uint8_t (&ReaderFont)[ReaderFontWidth * ReaderFontHeight] = Owned::ReaderFont;
const Pixel (&TintTable)[256][ColourCodeCount + 1] = Owned::TintTable;

namespace {

constexpr int CellWidth = 9;
constexpr int CellHeight = 12;
constexpr int LastSheetColumn = 2030;  // the text loop's bound; code 255 starts at 2008

}  // namespace

Pixel TintPixel(int red, int green, int blue, int colourCode)
{
    if (colourCode < 1 || colourCode > ColourCodeCount)
        return 0;
    const TintFactor& t = TintFactors[colourCode];
    return Pixel(ScaleComponent(red, t.red)) << 16 | Pixel(ScaleComponent(green, t.green)) << 8 |
           Pixel(ScaleComponent(blue, t.blue));
}

void BuildTintTable()
{
    const ByteBlock& pal = IssueReaderFontPalette;
    for (int e = 0; e < 256; ++e) {
        int r = 0, g = 0, b = 0;
        if (pal.bytes != nullptr && pal.size >= 3 * e + 3) {
            r = pal.bytes[3 * e];
            g = pal.bytes[3 * e + 1];
            b = pal.bytes[3 * e + 2];
        }
        Owned::TintTable[e][0] = 0;
        for (int code = 1; code <= ColourCodeCount; ++code)
            Owned::TintTable[e][code] = TintPixel(r, g, b, code);
    }
    const ByteBlock& sheet = IssueReaderFontSheet;
    if (sheet.bytes != nullptr && sheet.size > 0)
        std::memcpy(Owned::ReaderFont, sheet.bytes,
                    std::min<std::size_t>(sheet.size, sizeof Owned::ReaderFont));
}

namespace {

// The columns and rows of a cell at (x, y) that show through the clip, relative to the cell.
struct CellPart {
    int c0, c1, r0, r1;
};

bool ClipCell(int x, int y, int clipLeft, int clipRight, int clipTop, int clipBottom, CellPart& part)
{
    // The clip never reaches past the frame; 64-bit so that no position can overflow.
    const long long left = std::max(clipLeft, 0), right = std::min(clipRight, ScreenWidth - 1);
    const long long top = std::max(clipTop, 0), bottom = std::min(clipBottom, ScreenHeight - 1);
    const long long c0 = std::max<long long>(0, left - x);
    const long long c1 = std::min<long long>(CellWidth - 1, right - x);
    const long long r0 = std::max<long long>(0, top - y);
    const long long r1 = std::min<long long>(CellHeight - 1, bottom - y);
    if (c0 > c1 || r0 > r1)
        return false;
    part = {int(c0), int(c1), int(r0), int(r1)};
    return true;
}

// One cell of an opaque code (1..8) through the clip; tint(e) is palette entry e in that code.
template <typename Tint>
void DrawOpaqueCell(int x, int y, int sheetColumn, int clipLeft, int clipRight, int clipTop, int clipBottom,
                    Tint tint)
{
    CellPart part;
    if (!ClipCell(x, y, clipLeft, clipRight, clipTop, clipBottom, part))
        return;
    const int n = part.c1 - part.c0 + 1;
    const int sx = sheetColumn + part.c0, px = x + part.c0;
    for (int r = part.r0; r <= part.r1; ++r) {
        const std::uint8_t* src = ReaderFont + sx + ReaderFontWidth * r;
        Pixel* dst = WorkBuffer + px + ScreenWidth * (y + r);
        if (n != CellWidth) {
            for (int c = 0; c < n; ++c)
                dst[c] = tint(src[c]);
            continue;
        }
        // A whole row: a fixed count, unrolled; a row of one entry (blank rows, spaces) is a fill.
        std::uint64_t head;
        std::memcpy(&head, src, sizeof head);
        if (head == src[8] * 0x0101010101010101u) {
            const Pixel v = tint(src[8]);
            for (int c = 0; c < CellWidth; ++c)
                dst[c] = v;
        } else {
            for (int c = 0; c < CellWidth; ++c)
                dst[c] = tint(src[c]);
        }
    }
}

}  // namespace

void DrawReaderText(int x, int y, std::string_view text, int clipLeft, int clipRight, int clipTop,
                    int clipBottom, int colourCode)
{
    // An opaque code's tints side by side for the whole string: one plain lookup per pixel.
    const bool opaque = colourCode >= 1 && colourCode < 9;
    Pixel tints[256];
    if (opaque && !text.empty())
        for (int e = 0; e < 256; ++e)
            tints[e] = TintTable[e][colourCode];
    const auto tint = [&tints](std::uint8_t e) { return tints[e]; };
    // Past the right edge nothing more can show; stopping there also keeps x from overflowing.
    const int right = std::min(clipRight, ScreenWidth - 1);
    for (unsigned char k : text) {
        if (x > right)
            return;
        const int sheetColumn = CellWidth * k - 287;
        if (sheetColumn >= 0 && sheetColumn <= LastSheetColumn) {
            if (opaque)
                DrawOpaqueCell(x, y, sheetColumn, clipLeft, clipRight, clipTop, clipBottom, tint);
            else
                DrawReaderGlyph(x, y, sheetColumn, clipLeft, clipRight, clipTop, clipBottom, colourCode);
        }
        x += CellWidth;
    }
}

void DrawReaderGlyph(int x, int y, int sheetColumn, int clipLeft, int clipRight, int clipTop, int clipBottom,
                     int colourCode)
{
    if (colourCode < 1 || colourCode > ColourCodeCount || sheetColumn < 0 ||
        sheetColumn > ReaderFontWidth - CellWidth)
        return;
    if (colourCode < 9) {
        DrawOpaqueCell(x, y, sheetColumn, clipLeft, clipRight, clipTop, clipBottom,
                       [colourCode](std::uint8_t e) { return TintTable[e][colourCode]; });
        return;
    }
    // Transparent codes: entry 0 leaves the frame as it is.
    CellPart part;
    if (!ClipCell(x, y, clipLeft, clipRight, clipTop, clipBottom, part))
        return;
    const int n = part.c1 - part.c0 + 1;
    const int sx = sheetColumn + part.c0, px = x + part.c0;
    for (int r = part.r0; r <= part.r1; ++r) {
        const std::uint8_t* src = ReaderFont + sx + ReaderFontWidth * r;
        Pixel* dst = WorkBuffer + px + ScreenWidth * (y + r);
        for (int c = 0; c < n; ++c)
            if (const std::uint8_t e = src[c]; e != 0)
                dst[c] = TintTable[e][colourCode];
    }
}
