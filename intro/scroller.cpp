// intro/scroller.cpp -- the intro's sine-shaded scroller along row 482
#include "intro/scroller.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/language.h"
#include "intro/intro_font.h"
#include "platform/platform.h"

namespace Owned {
// Draws one row of moving text, each character in a grey that waves with the clock, and then
// advances it. The text, the position of its first visible cell and a pixel offset are shared by
// all the functions. DrawIntroScroller both draws and steps, so each call moves the text by 2
// pixels. LoadIntroScrollText leaves the position alone, while RestartIntroScroller rewinds it.
std::string IntroScrollText;
int IntroScrollPos = 1;
double IntroScrollOffset = 0.0;
}  // namespace Owned
const std::string& IntroScrollText = Owned::IntroScrollText;
const int& IntroScrollPos = Owned::IntroScrollPos;
const double& IntroScrollOffset = Owned::IntroScrollOffset;

namespace {

constexpr int CellWidth = 16;
// Cells start at -16 and the last ends at 799; shifted by the full -16 it still ends at 783,
// beyond the window's right edge at 749.
constexpr int ScrollerCells = 51;

// Must count just what SetScrollText joins, or the reserved room falls short.
std::size_t ScrollLength(const TextBlock& pieces)
{
    std::size_t n = IntroScrollLeadingSpaces;
    for (int i = 0; i < pieces.count; ++i)
        n += pieces.lines[i].size();
    return n;
}

void SetScrollText(const TextBlock& pieces)
{
    Owned::IntroScrollText.assign(IntroScrollLeadingSpaces, ' ');
    for (int i = 0; i < pieces.count; ++i)
        Owned::IntroScrollText += pieces.lines[i];
}

}  // namespace

void LoadIntroScrollText()
{
    // Room for both wordings, so the tribute switch inside the intro loop allocates nothing.
    Owned::IntroScrollText.reserve(
        std::max(ScrollLength(IssueIntroScrollPieces), ScrollLength(IssueTributeScrollPieces)));
    SetScrollText(IssueIntroScrollPieces);
    UpperCase(Owned::IntroScrollText);
}

void RestartIntroScroller(const TextBlock& pieces)
{
    SetScrollText(pieces);
    Owned::IntroScrollPos = 1;
    Owned::IntroScrollOffset = 0.0;
}

void DrawIntroScroller()
{
    const int length = int(IntroScrollText.size());
    for (int k = 0, cellX = -CellWidth; k < ScrollerCells; ++k, cellX += CellWidth) {
        const double t = ClockSeconds();
        const double a = std::sin((t * 85.0 + k) / 9.0) * 60.0;
        // The two waves add up to between -120 and 120, so b stays within 0 to 240 and no colour
        // component spills into the next.
        const int b = int(std::nearbyint(std::sin((t * 95.0 + k) / 5.0) * 60.0 + a + 120.0));
        const int pos = IntroScrollPos + k;
        // The text does not wrap within the row: cells past its end stay empty until the position
        // returns to 1.
        if (pos < 1 || pos > length)
            continue;
        const Pixel grey = Pixel(b) * 65536 + Pixel(b) * 256 + Pixel(b);
        const int x = int(std::nearbyint(cellX + IntroScrollOffset));
        DrawIntroText(std::string_view(IntroScrollText).substr(pos - 1, 1), x, IntroScrollerRow, 15, grey);
    }
    Owned::IntroScrollOffset -= 2.0;
    // The offset runs 0, -2 and on to -16, which is not yet below the limit; -18 becomes -2 while
    // the position moves on one cell, so the characters continue without a jump.
    if (IntroScrollOffset < -16.0) {
        Owned::IntroScrollOffset += 16.0;
        if (++Owned::IntroScrollPos > length)
            Owned::IntroScrollPos = 1;
    }
}
