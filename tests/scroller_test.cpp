// tests/scroller_test.cpp -- the bottom scroller's window, colour codes, hidden groups and wrap
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/reader_font.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/scroller.h"
#include "shell/frame.h"
#include "tests/owned_state.h"

namespace {

// Runs UpdateBottomScroller on small texts and reads the result back from WorkBuffer. Tests write
// the scroller's globals through Owned, call the update, then check the pixels and the position,
// offset and colours it left. A call draws from the state it finds and steps afterwards, so the
// picture belongs to the values before the call. The fixture swaps in a font and tints that make a
// drawn cell readable as a character and a colour, and puts the real ones back when a test ends.
constexpr Pixel Backdrop = 0x00aaaaaa;
// The top row of the band. The fixture font marks its cells in their top row only, so this is the
// row CellAt reads.
constexpr int Band = 569;

// A fixture font: the cell of code k holds entry k in its top-left pixel and entry 0 elsewhere;
// tint (e, c) is red c, green 1, blue e, so a drawn pixel names its character and colour code.
class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(savedFont, ReaderFont, sizeof savedFont);
        std::memcpy(savedTints, TintTable, sizeof savedTints);
        savedText = ScrollText;
        savedSpeed = ScrollerSpeed;
        std::memset(Owned::ReaderFont, 0, sizeof Owned::ReaderFont);
        // Cells lie nine columns apart, the first starting at column 1, so 'A' (65) is marked at 9
        // * 33 + 1 = 298.
        for (int k = 32; k <= 255; ++k)
            Owned::ReaderFont[9 * (k - 32) + 1] = static_cast<std::uint8_t>(k);
        // Entry 68 ('D') under code 2 becomes 0x020144. Green is 1 in all these tints and 0xaa in
        // the backdrop, so a drawn pixel cannot pass for an untouched one.
        for (int e = 0; e < 256; ++e)
            for (int c = 1; c <= ColourCodeCount; ++c)
                Owned::TintTable[e][c] = Pixel(c) << 16 | 0x100 | Pixel(e);
        // Positions count from 1; 0 is the place before the text, where nothing is drawn. A
        // negative speed moves the text left.
        Owned::ScrollerPos = 0;
        Owned::ScrollerOffset = 0;
        Owned::ScrollerColour = 1;
        Owned::ScrollerNextColour = 1;
        Owned::ScrollerSpeed = -1;
        Clear();
    }

    void TearDown() override
    {
        std::memcpy(Owned::ReaderFont, savedFont, sizeof savedFont);
        std::memcpy(Owned::TintTable, savedTints, sizeof savedTints);
        Owned::ScrollText = savedText;
        Owned::ScrollerSpeed = savedSpeed;
    }

    static void Clear()
    {
        for (Pixel& p : WorkBuffer)
            p = Backdrop;
    }

    // The top byte is masked off, so whatever a drawing call leaves there does not affect
    // comparisons.
    static Pixel At(int x, int y)
    {
        return WorkBuffer[x + ScreenWidth * y] & 0xFFFFFF;
    }

    // What the band shows in the cell whose left column is x: 0 for nothing drawn, else the
    // character code times 100 plus the colour code.
    static int CellAt(int x)
    {
        // The second column holds entry 0, whose tint is drawn even for a space, so a backdrop
        // pixel here means no cell at all. Its red byte is the colour code; the character comes
        // from the blue byte one column to the left. A 'D' in colour 1 reads as 6801.
        Pixel body = At(x + 1, Band);
        if (body == Backdrop)
            return 0;
        return int(At(x, Band) & 255) * 100 + int(body >> 16);
    }

    // Scans the whole buffer, so drawing outside the band fails as well.
    static bool BandUntouched()
    {
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if (At(x, y) != Backdrop)
                    return false;
        return true;
    }

    std::uint8_t savedFont[ReaderFontWidth * ReaderFontHeight];
    Pixel savedTints[256][ColourCodeCount + 1];
    std::string savedText;
    int savedSpeed = 0;
};

TEST_F(ScrollerTest, FirstFrameDrawsNothingAndTheSecondStartsAtSeven)
{
    Owned::ScrollText = std::string(101, ' ') + "QUORVANE";
    UpdateBottomScroller();
    EXPECT_TRUE(BandUntouched());
    // Offset 0 - 1 falls below zero, so 8 is added and the position moves on by one.
    EXPECT_EQ(ScrollerPos, 1);
    EXPECT_EQ(ScrollerOffset, 7);

    Owned::ScrollText = "ABCDEFGHIJ";
    UpdateBottomScroller();
    EXPECT_EQ(At(23, Band), Backdrop);  // cells 1 and 2 and the first column of cell 3 are cut
    EXPECT_NE(At(24, Band), Backdrop);
    // Cell i starts at offset + 8 * (i - 1), here 7 + 24 = 31 for the fourth character.
    EXPECT_EQ(CellAt(31), 'D' * 100 + 1);
    EXPECT_EQ(CellAt(7 + 9 * 8), 'J' * 100 + 1);
    EXPECT_EQ(CellAt(7 + 10 * 8), 0);  // past the end of the text the picture shows
    EXPECT_EQ(ScrollerPos, 1);
    EXPECT_EQ(ScrollerOffset, 6);
}

TEST_F(ScrollerTest, SpeedSetsPixelsPerFrameAndZeroStops)
{
    Owned::ScrollText = "{R}ABCDEFGHIJ";
    Owned::ScrollerPos = 1;
    Owned::ScrollerOffset = 0;
    Owned::ScrollerSpeed = 0;
    for (int i = 0; i < 3; ++i)
        UpdateBottomScroller();
    EXPECT_EQ(ScrollerPos, 1);
    EXPECT_EQ(ScrollerOffset, 0);
    EXPECT_EQ(ScrollerNextColour, 1);  // no step, no code test

    Owned::ScrollerSpeed = -5;
    Owned::ScrollerOffset = 7;
    UpdateBottomScroller();
    // 7 - 5 = 2 stays within the cell. The next step gives -3, which becomes 5 with the position
    // one further.
    EXPECT_EQ(ScrollerOffset, 2);
    UpdateBottomScroller();
    EXPECT_EQ(ScrollerOffset, 5);
    EXPECT_EQ(ScrollerPos, 2);
    EXPECT_EQ(ScrollerNextColour, 2);  // the code left on the left
}

TEST_F(ScrollerTest, WrapsAtBothEnds)
{
    Owned::ScrollText = "ABC";
    // Stepping past the last character leads to position 0, not straight to 1, so a blank cell's
    // width passes before the text returns. The eight calls below use up offsets 7 to 0.
    Owned::ScrollerPos = 3;
    Owned::ScrollerOffset = 0;
    UpdateBottomScroller();
    EXPECT_EQ(ScrollerPos, 0);
    EXPECT_EQ(ScrollerOffset, 7);
    Clear();
    for (int i = 0; i < 8; ++i)
        UpdateBottomScroller();
    EXPECT_TRUE(BandUntouched());
    EXPECT_EQ(ScrollerPos, 1);

    Owned::ScrollerSpeed = 1;
    struct Case {
        int pos, offset, pos2, offset2;
    };
    // Moving right, an offset of 8 is still allowed and only 9 carries over, to 1 with the
    // position one lower. From positions 1 and 0 the step lands on the text's length, 3.
    const Case cases[] = {{1, 8, 3, 1}, {0, 8, 3, 1}, {2, 8, 1, 1}, {2, 7, 2, 8}};
    for (const Case& c : cases) {
        Owned::ScrollerPos = c.pos;
        Owned::ScrollerOffset = c.offset;
        UpdateBottomScroller();
        EXPECT_EQ(ScrollerPos, c.pos2) << c.pos << " " << c.offset;
        EXPECT_EQ(ScrollerOffset, c.offset2) << c.pos << " " << c.offset;
    }
}

TEST_F(ScrollerTest, BackwardStepFromAnOpeningBraceTakesThatCode)
{
    Owned::ScrollText = "ab{P}cd";
    // Position 3 is the opening brace, so the step back to 2 leaves the group and picks up P,
    // colour 7.
    Owned::ScrollerPos = 3;
    Owned::ScrollerOffset = 8;
    Owned::ScrollerSpeed = 1;
    UpdateBottomScroller();
    EXPECT_EQ(ScrollerPos, 2);
    EXPECT_EQ(ScrollerNextColour, 7);
}

TEST_F(ScrollerTest, CodeInTheWindowHidesThreeCellsAndRecoloursTheRest)
{
    Owned::ScrollText = std::string(39, 'a') + "{R}" + std::string(50, 'b');
    Owned::ScrollerPos = 1;
    Owned::ScrollerOffset = 0;
    Owned::ScrollerSpeed = 0;
    Owned::ScrollerNextColour = 5;
    UpdateBottomScroller();
    // With offset 0 cells 1 to 3 lie left of the clip at column 24, so the checks start at cell 4.
    auto cell = [](int i) { return CellAt(8 * (i - 1)); };
    EXPECT_EQ(cell(4), 'a' * 100 + 5);
    EXPECT_EQ(cell(39), 'a' * 100 + 5);
    for (int i = 40; i <= 42; ++i)
        EXPECT_EQ(cell(i), 0) << "cell " << i;
    EXPECT_EQ(cell(43), 'b' * 100 + 2);
    EXPECT_EQ(cell(92), 'b' * 100 + 2);
    // The drawing colour ends as the last code drawn, while the colour the next frame starts from
    // changes only when a step passes a code.
    EXPECT_EQ(ScrollerColour, 2);
    EXPECT_EQ(ScrollerNextColour, 5);
}

TEST_F(ScrollerTest, BraceGroupsLoneBracesAndLowCodes)
{
    // The character after \x07 must not be a hex digit, or the compiler would read it as part of
    // the escape.
    Owned::ScrollText = "abcd{X}ef{gh\x07ij{Y";
    Owned::ScrollerPos = 1;
    Owned::ScrollerOffset = 0;
    Owned::ScrollerSpeed = 0;
    Owned::ScrollerNextColour = 3;
    UpdateBottomScroller();
    auto cell = [](int i) { return CellAt(8 * (i - 1)); };
    EXPECT_EQ(cell(4), 'd' * 100 + 3);
    for (int i = 5; i <= 7; ++i)
        EXPECT_EQ(cell(i), 0) << "cell " << i;  // "{X}" hidden
    EXPECT_EQ(cell(8), 'e' * 100 + 3);          // and no colour change
    EXPECT_EQ(cell(10), '{' * 100 + 3);         // no "}" two places on
    EXPECT_EQ(cell(13), ' ' * 100 + 3);         // code 7 draws the blank cell
    EXPECT_EQ(cell(16), '{' * 100 + 3);         // "{Y" cut by the text's end
    EXPECT_EQ(cell(17), 'Y' * 100 + 3);
    EXPECT_EQ(ScrollerColour, 3);
}

TEST_F(ScrollerTest, WindowIsNinetySevenCharacters)
{
    Owned::ScrollerSpeed = 0;
    Owned::ScrollerPos = 1;
    Owned::ScrollText = std::string(94, 'a') + "{C}";
    UpdateBottomScroller();
    EXPECT_EQ(ScrollerColour, 8);  // cells 95..97: inside the window
    Owned::ScrollText = std::string(95, 'a') + "{C}";
    UpdateBottomScroller();
    // The closing brace would be character 98, so the group is not recognised and the colour
    // starts again from the next colour, 1.
    EXPECT_EQ(ScrollerColour, 1);  // cells 96..98: cut off
}

TEST_F(ScrollerTest, NothingOutsideTheClip)
{
    Owned::ScrollText = std::string(200, '#');
    Owned::ScrollerSpeed = 0;
    // 0 and 8 are the two ends of the offset's range.
    for (int offset : {0, 8}) {
        Clear();
        Owned::ScrollerPos = 1;
        Owned::ScrollerOffset = offset;
        UpdateBottomScroller();
        // The equality works both ways: a gap inside the clip fails just like a pixel outside it.
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                ASSERT_EQ(At(x, y) != Backdrop, x >= 24 && x <= 753 && y >= Band && y < Band + 12)
                    << x << ", " << y;
    }
}

}  // namespace
