// tests/page_test.cpp -- line placement, the strict figure rows, ramps, rainbow and bars
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/reader_font.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/page.h"
#include "shell/frame.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "tests/owned_state.h"

namespace {

// Checks where RenderPage puts text and heading figures and where it clips them. The fixture swaps
// the font for solid cells and the tints for values that name their colour code, so one pixel read
// from WorkBuffer tells which line was drawn there. Tests fill PageLines and LineColour, set
// LineCount, TopLine and SubLineOffset, render, and compare rows and columns. The font, tints and
// frame counter are shared by the whole program, so they are saved before a test and put back
// after it.
constexpr Pixel Untouched = 0xDEAD00;

// Every cell fully inked with entry 1, whose tint names the colour code: a drawn text pixel
// tells which line (through its colour) put it there.
Pixel TextPixel(int code)
{
    // Code 3 gives 0x030101. The two low bytes of 1 keep these values apart from Untouched, whose
    // lowest byte is 0.
    return Pixel(code) << 16 | 0x0101;
}

class Page : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copies must be made before the tables are overwritten. ReaderFont is a reference to
        // an array, so sizeof gives the size of the whole table.
        std::memcpy(savedFont_, ReaderFont, sizeof ReaderFont);
        std::memcpy(savedTints_, TintTable, sizeof TintTable);
        std::memset(Owned::ReaderFont, 1, sizeof Owned::ReaderFont);
        for (int code = 1; code <= ColourCodeCount; ++code)
            Owned::TintTable[1][code] = TextPixel(code);
        for (auto& line : Owned::PageLines)
            line = std::string_view();
        for (auto& row : Owned::LineColour)
            for (int& c : row)
                c = 0;
        // The renderer takes a line's colour from the column of the shown section, so the tests
        // write LineColour[line][4].
        Owned::ShownSection = 4;
        savedCounter_ = FrameCounter;
        // The rainbow's colours depend on the counter, so it has to start from a known value.
        Owned::FrameCounter = 0;
        Fill();
    }
    void TearDown() override
    {
        std::memcpy(Owned::ReaderFont, savedFont_, sizeof Owned::ReaderFont);
        std::memcpy(Owned::TintTable, savedTints_, sizeof Owned::TintTable);
        Owned::FrameCounter = savedCounter_;
    }

    static void Fill()
    {
        for (Pixel& p : WorkBuffer)
            p = Untouched;
    }
    static Pixel At(int x, int y) { return WorkBuffer[x + ScreenWidth * y]; }

    // One line with its top at y, in colour code, after empty lines.
    static void RenderOne(std::string_view line, int y, int colour = 1)
    {
        // Line TopLine sits at SubLineOffset + 157; put the line j lines further down.
        const int j = (y - 157 + 12) / 12, sub = y - 157 - 12 * j;
        ASSERT_TRUE(sub >= -12 && sub <= 12);
        Owned::PageLines[1 + j] = line;
        Owned::LineColour[1 + j][4] = colour;
        // Makes the wanted line the last of the page, so nothing below it is drawn.
        Owned::LineCount = 2 + j;
        Owned::TopLine = 1;
        Owned::SubLineOffset = sub;
        RenderPage(TopLine);
    }

    std::uint8_t savedFont_[sizeof ReaderFont];
    Pixel savedTints_[256][ColourCodeCount + 1];
    int savedCounter_ = 0;
};

TEST_F(Page, LinesStartTwelveAboveTheAreaPlusTheOffset)
{
    for (int i = 0; i < 60; ++i) {
        Owned::PageLines[i] = "X";
        Owned::LineColour[i][4] = 1 + i % 8;
        Owned::LineColour[i][1] = 9;  // another section's colours must not be used
    }
    Owned::LineCount = 60;
    struct Case {
        int top, sub, lineAtRow169;
    };
    const Case cases[] = {{5, 0, 6}, {5, 12, 5}, {5, 1, 5}, {5, -12, 7}, {0, -3, 1}, {20, 11, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "TopLine " << c.top << " SubLineOffset " << c.sub);
        Fill();
        Owned::TopLine = c.top;
        Owned::SubLineOffset = c.sub;
        RenderPage(TopLine);
        EXPECT_EQ(At(29, 169), TextPixel(1 + c.lineAtRow169 % 8));
        for (int r = ViewTop; r <= ViewTop + ViewHeight; ++r) {
            // Colours repeat after eight lines, so a line drawn one place too high or low shows
            // the wrong one. Rows 169 to 555 carry text, both ends included.
            const int line = c.top + (r - (c.sub + 157)) / 12;
            ASSERT_EQ(At(29, r), TextPixel(1 + line % 8)) << "row " << r;
            ASSERT_EQ(At(37, r), At(29, r));
            ASSERT_EQ(At(28, r), Untouched) << "text starts at column 29";
            ASSERT_EQ(At(38, r), Untouched) << "one character is 9 wide";
        }
        EXPECT_EQ(At(29, 168), Untouched);
        EXPECT_EQ(At(29, 556), Untouched);
    }
}

TEST_F(Page, ShortPageStopsAtItsEnd)
{
    const std::string_view page[] = {"", "X", "X", "<END>", "X", "X"};
    for (int i = 0; i < 6; ++i)
        Owned::PageLines[i] = page[i], Owned::LineColour[i][4] = i < 3 ? 1 : 0;
    Owned::LineCount = 3;
    Owned::TopLine = 1;
    Owned::SubLineOffset = 12;  // line 1 starts at the top of the area
    RenderPage(TopLine);
    for (int r = 169; r < 193; ++r)
        ASSERT_EQ(At(29, r), TextPixel(1)) << "row " << r;
    for (int r = 193; r < ScreenHeight; ++r)
        ASSERT_EQ(At(29, r), Untouched) << "row " << r;
}

TEST_F(Page, LongLinesAreCutAtTheAreaEdge)
{
    // PageLines keeps only a view, so the characters must outlive the call that stores them.
    static const std::string wide(82, 'X');
    RenderOne(wide, 300, 5);
    EXPECT_EQ(At(748, 300), TextPixel(5)) << "character 80 ends at column 748";
    // Character 81 starts at 29 + 80 * 9 = 749 and is cut after column 752. Character 82 would
    // start at 758 and is lost.
    EXPECT_EQ(At(752, 300), TextPixel(5)) << "character 81 shows its first four columns";
    EXPECT_EQ(At(753, 300), Untouched);
    EXPECT_EQ(At(760, 300), Untouched);
}

TEST_F(Page, LinesLikeHeadingTagsAreText)
{
    // A tag counts only as the whole line, in capitals, with a number from 1 to 13 and no leading
    // zero. Anything else near it is ordinary text.
    for (std::string_view look : {"<h1>", "<H1> ", " <H1>", "<H14>", "<H0>", "<H01>", "<H1", "H1>", "<END>x"}) {
        Fill();
        RenderOne(look, 181, 3);
        EXPECT_EQ(At(29, 181), TextPixel(3)) << look;
        // Column 25 lies left of the text and row 187 is the middle row of a figure, so ink here
        // would mean that a rule was drawn.
        EXPECT_EQ(At(25, 187), Untouched) << look;
    }
    Fill();
    RenderOne("<H1>", 181);
    EXPECT_EQ(At(29, 181), Untouched) << "a tag's characters are never drawn";
    EXPECT_EQ(At(29, 187), 0xFFFFFFu);
}

TEST_F(Page, RuleRowsInsideTheAreaOnly)
{
    struct Case {
        int row;
        bool drawn;
    };
    const Case cases[] = {{169, false}, {170, true}, {554, true}, {555, false}};
    for (const Case& c : cases) {
        Fill();
        // The rule sits 6 rows below the top of its line. It needs a row strictly between 169 and
        // 555, unlike text, which also uses those two edge rows.
        RenderOne("<H1>", c.row - 6);
        for (int x = 0; x < ScreenWidth; ++x) {
            const bool inside = c.drawn && x >= 25 && x <= 751;
            ASSERT_EQ(At(x, c.row), inside ? 0xFFFFFFu : Untouched) << "row " << c.row << " x " << x;
        }
    }
    // Text is drawn on the edge rows.
    Fill();
    RenderOne("X", 163, 2);
    EXPECT_EQ(At(29, 169), TextPixel(2));
}

TEST_F(Page, RampsRise250AndFall248)
{
    struct Case {
        std::string_view tag;
        Pixel scale;
    };
    const Case cases[] = {{"<H2>", 0x010101}, {"<H3>", 0x010000}, {"<H4>", 0x000100}, {"<H5>", 0x000001}};
    for (const Case& c : cases) {
        Fill();
        RenderOne(c.tag, 300);
        std::vector<int> level;
        for (int x = 25; x <= 751; ++x) {
            const Pixel p = At(x, 306);
            // A remainder would mean colour in a channel below the one under test; extra colour
            // above it would make the level too large.
            ASSERT_EQ(p % c.scale, 0u) << c.tag << " x " << x;
            level.push_back(int(p / c.scale));
        }
        ASSERT_EQ(level.size(), 727u);
        for (int k = 0; k < 727; ++k) {
            // Columns count from 25. The level climbs from 1 to 250 over the first 250, stays
            // there up to k = 478 and then falls by one a column: k = 726 gives 250 - 248 = 2.
            const int expected = k < 250 ? k + 1 : k <= 478 ? 250 : 250 - (k - 478);
            ASSERT_EQ(level[k], expected) << c.tag << " k " << k;
        }
        EXPECT_EQ(level.back(), 2);
        EXPECT_EQ(At(24, 306), Untouched);
        EXPECT_EQ(At(752, 306), Untouched);
        EXPECT_EQ(At(100, 305), Untouched);
        EXPECT_EQ(At(100, 307), Untouched);
    }
}

TEST_F(Page, RainbowFromColumnAndCounter)
{
    RenderOne("<H6>", 300);
    EXPECT_EQ(At(25, 306), 0x7D7D7Du);                 // (125, 125, 125)
    EXPECT_EQ(At(125, 306), Pixel(150 << 16 | 162 << 8 | 137));
    EXPECT_EQ(At(751, 306), Pixel(248 << 16 | 227 << 8 | 207));
    // A copy is needed because the second render draws over the same row. The range holds 727
    // pixels, columns 25 to 751.
    std::vector<Pixel> before(WorkBuffer + 25 + 800 * 306, WorkBuffer + 752 + 800 * 306);
    for (Pixel p : before)
        for (int shift : {0, 8, 16})
            ASSERT_TRUE(((p >> shift) & 255) >= 1 && ((p >> shift) & 255) <= 249);

    Owned::FrameCounter += 14;
    RenderPage(TopLine);
    // The colour depends on the sum of column and counter, so 14 frames later each column shows
    // what stood 14 columns to its right.
    for (int k = 0; k + 14 < 727; ++k)
        ASSERT_EQ(At(25 + k, 306), before[k + 14]) << "k " << k;
}

TEST_F(Page, BarsOfSevenRows)
{
    struct Case {
        std::string_view tag;
        Pixel scale;
    };
    const Case cases[] = {{"<H7>", 0x010000},  {"<H8>", 0x000100},  {"<H9>", 0x000001},  {"<H10>", 0x010100},
                          {"<H11>", 0x010001}, {"<H12>", 0x000101}, {"<H13>", 0x010101}};
    const int levels[] = {50, 100, 150, 200, 150, 100, 50};
    for (const Case& c : cases) {
        Fill();
        RenderOne(c.tag, 300);
        EXPECT_EQ(At(400, 302), Untouched) << c.tag;
        EXPECT_EQ(At(400, 310), Untouched) << c.tag;
        for (int j = 0; j < 7; ++j) {
            // A bar fills rows 3 to 9 of its 12-row line. The level multiplies the tag's channels,
            // so the middle row of <H10> is (200, 200, 0).
            EXPECT_EQ(At(25, 303 + j), c.scale * levels[j]) << c.tag << " row " << j;
            EXPECT_EQ(At(751, 303 + j), c.scale * levels[j]);
            EXPECT_EQ(At(24, 303 + j), Untouched);
            EXPECT_EQ(At(752, 303 + j), Untouched);
        }
    }
}

TEST_F(Page, BarsClipRowByRowAtBothEdges)
{
    const int levels[] = {50, 100, 150, 200, 150, 100, 50};
    // Clipping drops single rows and keeps the levels of the rest. At 163 the bar covers rows 166
    // to 172 and shows only its last three, 150, 100 and 50; at 548 only its first four remain; at
    // 157 and 552 nothing does.
    for (int y : {157, 160, 163, 166, 167, 540, 545, 548, 552}) {
        Fill();
        RenderOne("<H13>", y);
        for (int j = 0; j < 7; ++j) {
            const int r = y + 3 + j;
            const bool shown = r > ViewTop && r < ViewTop + ViewHeight;
            ASSERT_EQ(At(300, r), shown ? 0x010101u * levels[j] : Untouched) << "top " << y << " row " << r;
        }
    }
}

TEST_F(Page, OddPositionsReadNoLineOutsideThePage)
{
    for (auto& line : Owned::PageLines)
        line = "X";
    for (int i = 0; i <= PageLineLimit; ++i)
        Owned::LineColour[i][4] = 1;
    const int tops[] = {-3, -40, 4990, 5000, 6000};
    for (int top : tops) {
        Owned::LineCount = 9000;  // never a real count; the renderer must stop at line 5000 anyway
        Owned::SubLineOffset = 12;
        Owned::TopLine = top;
        Fill();
        RenderPage(TopLine);
        // Lines below 0 draw nothing, line 0 onwards where they belong.
        const int firstRow = top < 0 ? 169 + 12 * -top : 169;
        if (firstRow <= 555) {
            EXPECT_EQ(At(29, firstRow), top <= PageLineLimit ? TextPixel(1) : Untouched) << top;
        }
        if (top < 0 && firstRow <= 555) {
            EXPECT_EQ(At(29, firstRow - 1), Untouched) << top;
        }
    }
}

}  // namespace
