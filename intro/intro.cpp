// intro/intro.cpp -- the intro screen: bands, swinging bar, logo, text lines and the tribute switch
#include "intro/intro.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "assets/images.h"
#include "content/issue.h"
#include "content/language.h"
#include "intro/intro_font.h"
#include "intro/scroller.h"
#include "platform/platform.h"
#include "shell/frame.h"

namespace Owned {
std::string IntroLines[6];
double BarY = 70.0;
int BarDown = 1;
int TributeMode = 0;
}  // namespace Owned
const std::string (&IntroLines)[6] = Owned::IntroLines;
const double& BarY = Owned::BarY;
const int& BarDown = Owned::BarDown;
const int& TributeMode = Owned::TributeMode;

namespace {

// Both ends are inclusive, so a filled row is 700 pixels wide.
constexpr int FillLeft = 50;
constexpr int FillRight = 749;
constexpr int BarRows = 49;
constexpr int LogoFirstColumn = 50;
constexpr int LogoLastColumn = 750;
constexpr int LogoHeight = 65;

constexpr Pixel DarkRed = 0xAA0000, LightRed = 0xDD5555;
constexpr Pixel DarkBlue = 0x0000AA, LightBlue = 0x5555DD;
constexpr Pixel DarkGreen = 0x00AA00, LightGreen = 0x55DD55;
constexpr Pixel White = 0xFFFFFF, Black = 0;

void FillRow(int y, Pixel colour)
{
    // Rows off the frame are dropped here, so callers may pass a band or bar that is partly
    // outside it.
    if (y < 0 || y >= ScreenHeight)
        return;
    Pixel* row = WorkBuffer + ScreenWidth * y;
    for (int x = FillLeft; x <= FillRight; ++x)
        row[x] = colour;
}

// One band's colour by its row, 0..20: dark, light, white, light, dark.
Pixel BandColour(int r, Pixel dark, Pixel light)
{
    if (r <= 2 || r >= 18)
        return dark;
    if (r <= 6 || r >= 14)
        return light;
    return White;
}

// The first run whose last offset reaches the given one wins, so the runs must stay in ascending
// order: offset 10 passes 2, 5 and 8 and stops at 14, light green. The pattern mirrors around
// offset 24.
Pixel BarColour(int offset)
{
    static constexpr struct {
        int last;
        Pixel colour;
    } runs[] = {{2, DarkGreen},   {5, LightGreen},  {8, DarkGreen},   {14, LightGreen}, {17, White},
                {20, LightGreen}, {27, White},      {30, LightGreen}, {33, White},      {39, LightGreen},
                {42, DarkGreen},  {45, LightGreen}, {48, DarkGreen}};
    for (const auto& run : runs)
        if (offset <= run.last)
            return run.colour;
    return DarkGreen;
}

// i counts from 1 and must not be lower; a line the block lacks comes back empty, which draws
// nothing.
std::string_view Line(const TextBlock& lines, int i)
{
    return i <= lines.count ? lines.lines[i - 1] : std::string_view();
}

void SetLines(const TextBlock& lines)
{
    for (int i = 1; i <= 5; ++i)
        Owned::IntroLines[i].assign(Line(lines, i));
}

// Room for both wordings, so the tribute switch inside the intro loop allocates nothing.
void ReserveLines()
{
    for (int i = 1; i <= 5; ++i)
        Owned::IntroLines[i].reserve(
            std::max(Line(IssueIntroLines, i).size(), Line(IssueTributeLines, i).size()));
}

// Black is transparent: a select rather than a branch, where ink and holes alternate.
void DrawLogoPixel(Pixel& d, Pixel p)
{
    d = p != 0 ? p : d;
}

// Centres the line at 16 pixels a character: 10 characters give (800 - 160) / 2 = 320. More than
// 50 characters make x negative, and the glyph drawing clips what falls outside.
void DrawLine(int n, int y, Pixel colour)
{
    const std::string& line = IntroLines[n];
    const int x = int(std::nearbyint((800.0 - 16.0 * double(line.size())) / 2.0));
    DrawIntroText(line, x, y, 15, colour);
}

}  // namespace

void LoadIntroTexts()
{
    ReserveLines();
    SetLines(IssueIntroLines);
    // The font has glyphs for codes 32 to 95 only, so a lower-case letter would leave a gap.
    for (int i = 1; i <= 5; ++i)
        UpperCase(Owned::IntroLines[i]);
    LoadIntroScrollText();
}

// LoadIntroTexts puts in the intro's wording whatever the mode, so the tribute's has to be laid
// over it again; this also restarts the scroller.
void KeepIntroMode()
{
    if (TributeMode != 0) {
        SetLines(IssueTributeLines);
        RestartIntroScroller(IssueTributeScrollPieces);
    }
}

void StepIntroMotion()
{
    // BarY refers to Owned::BarY, so the old value must be copied before the next line overwrites
    // it.
    const double previous = BarY;
    // The place follows from the clock alone, not from the number of frames, and swings between 45
    // and 215.
    Owned::BarY = std::sin(ClockSeconds() * 4.0) * 85.0 + 130.0;
    Owned::BarDown = Owned::BarY > previous ? 1 : 0;
}

void DrawIntroBands()
{
    for (int r = 0; r < 21; ++r) {
        FillRow(390 + r, BandColour(r, DarkRed, LightRed));
        FillRow(430 + r, BandColour(r, DarkBlue, LightBlue));
    }
}

void DrawIntroBar(int top)
{
    for (int r = 0; r < BarRows; ++r)
        FillRow(top + r, BarColour(r));
}

void DrawIntroLogo(int x, int y)
{
    // The image holds two logos of 65 rows, one above the other; the tribute's is the lower.
    const int base = TributeMode == 0 ? 0 : LogoHeight;
    // The source columns that land on the frame, worked out once for the whole logo.
    const long long shift = (long long)x - 51;
    // Column c lands on pixel c + x - 51. With x = 50 the shift is -1, so columns 50 to 750 land
    // on pixels 49 to 749 and none is cut. The 64-bit arithmetic keeps an extreme x from
    // overflowing.
    const long long first = std::max<long long>(LogoFirstColumn, -shift);
    const long long last = std::min<long long>(LogoLastColumn, ScreenWidth - 1 - shift);
    if (first > last)
        return;
    for (int r = 0; r < LogoHeight; ++r) {
        const int py = y + r;
        if (py < 0 || py >= ScreenHeight)
            continue;
        const std::uint8_t* src = LogoIndices + (base + r) * LogoWidth;
        Pixel* dst = WorkBuffer + ScreenWidth * py;
        int c = int(first);
        // The logo is long runs of one entry: eight columns of one entry cost one lookup.
        for (; c + 7 <= last; c += 8) {
            // Multiplying by 0x01 in every byte repeats the first index eight times, so one
            // comparison tests all eight columns, whatever the byte order. A run whose colour is
            // black is skipped whole.
            std::uint64_t run;
            std::memcpy(&run, src + c, sizeof run);
            if (run == src[c] * 0x0101010101010101u) {
                if (const Pixel p = LogoPalette[src[c]]; p != 0)
                    for (int k = c; k < c + 8; ++k)
                        dst[shift + k] = p;
                continue;
            }
            for (int k = c; k < c + 8; ++k)
                DrawLogoPixel(dst[shift + k], LogoPalette[src[k]]);
        }
        // The columns left over from the groups of eight: 701 columns make 87 groups and leave 5.
        for (; c <= last; ++c)
            DrawLogoPixel(dst[shift + c], LogoPalette[src[c]]);
    }
}

void DrawIntroFrame()
{
    const int top = int(std::nearbyint(BarY));
    if (BarDown == 1) {
        DrawIntroLogo(50, 105);
        DrawLine(1, 185, White);
        DrawIntroBar(top);
    } else {
        DrawIntroBar(top);
        DrawIntroLogo(50, 105);
        DrawLine(1, 185, White);
    }
    DrawLine(2, 370, White);
    DrawLine(3, 394, Black);
    DrawLine(4, 434, Black);
    DrawLine(5, 524, White);
}

void CheckTributeKeys()
{
    // All three are queried every frame, so each query's pressed-since bit stays fresh.
    const int j = QueryKey(Key::J);
    const int q = QueryKey(Key::Q);
    const int v = QueryKey(Key::V);
    // The bitwise AND needs a bit that all three results share: 1, 2 and 1 are all non-zero yet
    // give 0.
    if (TributeMode != 0 || (j & q & v) == 0)
        return;
    Owned::TributeMode = 1;
    SetLines(IssueTributeLines);
    RestartIntroScroller(IssueTributeScrollPieces);
}
