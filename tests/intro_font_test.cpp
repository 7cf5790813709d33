// tests/intro_font_test.cpp -- intro glyphs, their clipping and the sine-shaded scroller
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "intro/intro.h"
#include "intro/intro_font.h"
#include "intro/scroller.h"
#include "platform/scripted/scripted.h"
#include "shell/frame.h"
#include "tests/owned_state.h"

namespace {

constexpr Pixel Ink = 0xF0F0F0;
constexpr Pixel White = 0xFFFFFF;

// Every glyph inked all over, except space (entry 0) and "!" (entry 2, which holds black).
void UseSolidFont()
{
    std::memset(Owned::IntroFontPalette, 0, sizeof Owned::IntroFontPalette);
    Owned::IntroFontPalette[1] = Ink;
    for (int r = 0; r < IntroFontHeight; ++r)
        for (int c = 0; c < IntroFontWidth; ++c)
            Owned::IntroFont[r * IntroFontWidth + c] = c < 16 ? 0 : c < 32 ? 2 : 1;
    BuildIntroGlyphInk();
}

// Glyph g carries a single ink pixel at row g % 16, column 8: a cell's character can be read back.
void UseMarkedFont()
{
    std::memset(Owned::IntroFontPalette, 0, sizeof Owned::IntroFontPalette);
    Owned::IntroFontPalette[1] = Ink;
    std::memset(Owned::IntroFont, 0, sizeof Owned::IntroFont);
    for (int g = 0; g < 64; ++g)
        Owned::IntroFont[(g % 16) * IntroFontWidth + 16 * g + 8] = 1;
    BuildIntroGlyphInk();
}

Pixel At(int x, int y)
{
    return WorkBuffer[x + ScreenWidth * y];
}

// First and last inked column of row y, or -1 when the row has none.
std::pair<int, int> InkSpan(int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < ScreenWidth; ++x)
        if (At(x, y) != 0) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

int InkRows(int x)
{
    int n = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        n += At(x, y) != 0;
    return n;
}

class IntroFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedReset();
        ClearWorkBuffer();
        Owned::IntroScrollPos = 1;
        Owned::IntroScrollOffset = 0.0;
    }
    void TearDown() override
    {
        ClearWorkBuffer();
        DecodeIntroFont();
        LoadIntroTexts();
        Owned::IntroScrollPos = 1;
        Owned::IntroScrollOffset = 0.0;
    }
};

struct GlyphCase {
    int x, y;
    int first, last;  // inked columns on the glyph's top row, -1 for none
    int rows;         // rows inked in the glyph's first visible column
};

TEST_F(IntroFontTest, GlyphsAreWindowedOnTheScrollerRowAndClippedToTheFrame)
{
    UseSolidFont();
    const GlyphCase cases[] = {
        {40, 482, 51, 55, 16},   // the window's left edge: cell columns 11..15
        {740, 482, 740, 749, 16},  // the right edge: cell columns 0..9
        {40, 481, 40, 55, 16},   // a row above and below: no window
        {40, 483, 40, 55, 16},
        {-16, 482, -1, -1, 0},   // wholly outside the window
        {-8, 100, 0, 7, 16},     // the frame's edges
        {792, 100, 792, 799, 16},
        {300, 590, 300, 315, 10},
        {-40, 100, -1, -1, 0},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        ClearWorkBuffer();
        DrawIntroGlyph(c.x, c.y, 33, 15, Ink);
        const auto [first, last] = InkSpan(c.y);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        if (first >= 0) {
            EXPECT_EQ(InkRows(first), c.rows);
        }
    }
    // Above the frame only the rows inside it are drawn.
    ClearWorkBuffer();
    DrawIntroGlyph(100, -10, 33, 15, Ink);
    EXPECT_EQ(InkRows(100), 6);
    EXPECT_EQ(At(100, 5), Ink);
}

TEST_F(IntroFontTest, GlyphNumbersOutsideTheFontAndBlackEntriesDrawNothing)
{
    UseSolidFont();
    std::fill(WorkBuffer, WorkBuffer + FramePixels, White);
    for (int glyph : {-1, 64, 200, 0, 1})  // 0 is space (entry 0), 1 is inked in entry 2 = black
        DrawIntroGlyph(300, 100, glyph, 15, Ink);
    for (int i = 0; i < FramePixels; ++i)
        ASSERT_EQ(WorkBuffer[i], White) << "pixel " << i;
}

TEST_F(IntroFontTest, TextAdvancesSixteenColumnsAndSkipsBytesWithoutGlyphs)
{
    UseSolidFont();
    DrawIntroText("A\x7F" "A", 100, 200, 15, Ink);  // 127 and "a" are past the font
    DrawIntroText("a", 300, 200, 15, Ink);
    EXPECT_EQ(InkSpan(200), std::make_pair(100, 147));
    EXPECT_EQ(At(115, 215), Ink);
    EXPECT_EQ(At(116, 200), 0u);
    EXPECT_EQ(At(131, 200), 0u);
    EXPECT_EQ(At(132, 200), Ink);
    EXPECT_EQ(At(147, 215), Ink);
}

// The grey of cell k at time t, halves to even.
Pixel CellGrey(double t, int k)
{
    const double a = std::sin((t * 85.0 + k) / 9.0) * 60.0;
    const int b = int(std::nearbyint(std::sin((t * 95.0 + k) / 5.0) * 60.0 + a + 120.0));
    return Pixel(b) * 0x010101;
}

std::string NumberedText(int length)
{
    std::string s;
    for (int p = 1; p <= length; ++p)
        s += char(32 + p % 64);
    return s;
}

TEST_F(IntroFontTest, FirstScrollerFrameShowsCharactersOneToFiftyOneFromMinusSixteen)
{
    UseMarkedFont();
    Owned::IntroScrollText = NumberedText(100);
    ScriptedSetClock(0.0);
    DrawIntroScroller();
    // Cell k starts at -16 + 16k and shows character k + 1, whose mark sits in row (k + 1) % 16.
    for (int k = 0; k <= 50; ++k) {
        const int x = -16 + 16 * k + 8;
        if (x < 51 || x > 749)
            continue;  // outside the window
        SCOPED_TRACE(testing::Message() << "cell " << k);
        const int row = 482 + (k + 1) % 16;
        EXPECT_EQ(At(x, row), CellGrey(0.0, k));
        EXPECT_EQ(InkRows(x), 1);
    }
    EXPECT_EQ(InkRows(40), 0);  // cell 3's mark lies left of the window
    EXPECT_EQ(InkSpan(482 + 5).first, 56);  // cell 4, the first one seen
    EXPECT_EQ(IntroScrollOffset, -2.0);
    EXPECT_EQ(IntroScrollPos, 1);
}

TEST_F(IntroFontTest, ScrollerMovesTwoPixelsAFrameAndStepsACharacterEveryEight)
{
    UseMarkedFont();
    Owned::IntroScrollText = NumberedText(100);
    const double expected[] = {-2, -4, -6, -8, -10, -12, -14, -16, -2, -4};
    for (int f = 0; f < 10; ++f) {
        const double drawnAt = IntroScrollOffset;
        ClearWorkBuffer();
        DrawIntroScroller();
        EXPECT_EQ(IntroScrollOffset, expected[f]) << "frame " << f;
        EXPECT_EQ(IntroScrollPos, f < 8 ? 1 : 2) << "frame " << f;
        // Cell 11's mark moved by the offset it was drawn with.
        const int x = 160 + 8 + int(drawnAt);
        EXPECT_EQ(InkRows(x), 1) << "frame " << f;
    }
}

TEST_F(IntroFontTest, ScrollerWrapsOnlyAfterTheLastCharacterLeavesTheFirstCell)
{
    UseSolidFont();
    Owned::IntroScrollText = "ABCDE";
    Owned::IntroScrollPos = 4;
    Owned::IntroScrollOffset = -16.0;
    DrawIntroScroller();
    EXPECT_EQ(IntroScrollPos, 5);  // the last character takes the first cell
    EXPECT_EQ(IntroScrollOffset, -2.0);
    for (int f = 0; f < 7; ++f) {
        ClearWorkBuffer();
        DrawIntroScroller();  // only the first cell has a character, left of the window
        EXPECT_EQ(InkSpan(482).first, -1);
    }
    EXPECT_EQ(IntroScrollPos, 5);
    EXPECT_EQ(IntroScrollOffset, -16.0);
    DrawIntroScroller();
    EXPECT_EQ(IntroScrollPos, 1);
    EXPECT_EQ(IntroScrollOffset, -2.0);
    ClearWorkBuffer();
    DrawIntroScroller();  // "ABCDE" from -18: E covers columns 46..61
    EXPECT_EQ(InkSpan(482), std::make_pair(51, 61));
}

TEST_F(IntroFontTest, ShadeZeroWritesBlackInk)
{
    UseSolidFont();
    Owned::IntroScrollText = std::string(51, 'A');
    // At this time cell 4 (columns 48..63) is shaded with b = 0; its neighbour is not.
    const double t = 12.4375;
    ASSERT_EQ(CellGrey(t, 4), 0u);
    ASSERT_NE(CellGrey(t, 5), 0u);
    std::fill(WorkBuffer, WorkBuffer + FramePixels, White);
    ScriptedSetClock(t);
    DrawIntroScroller();
    EXPECT_EQ(At(55, 490), 0u);
    EXPECT_EQ(At(50, 490), White);  // left of the window
    EXPECT_EQ(At(70, 490), CellGrey(t, 5));
}

}  // namespace
