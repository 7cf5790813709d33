// tests/reader_art_test.cpp -- the issue's reader font as the reader draws it: box art joins, every
// glyph has ink, text cells are drawn on paper of the page's own colour
#include <gtest/gtest.h>

#include <string>

#include "assets/images.h"
#include "assets/reader_font.h"
#include "content/issue.h"
#include "reader/navigation.h"
#include "shell/frame.h"

namespace {

class ReaderArt : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(IssueReaderFontSheet.size, 0) << "the program carries no reader font";
        BuildTintTable();
        ClearWorkBuffer();
    }

    static bool Ink(int x, int y) { return WorkBuffer[x + ScreenWidth * y] != 0; }

    // Draws the text at (100, y) and returns the rows that are ink over its whole width.
    static std::string FullRows(const std::string& text, int y)
    {
        ClearWorkBuffer();
        DrawReaderText(100, y, text, 0, 799, 0, 599, 1);
        std::string rows;
        for (int r = 0; r < 12; ++r) {
            bool full = true;
            for (int x = 100; x < 100 + 9 * int(text.size()); ++x)
                full = full && Ink(x, y + r);
            rows += full ? '#' : '.';
        }
        return rows;
    }
};

}  // namespace

TEST_F(ReaderArt, HorizontalLinesJoinAcrossCells)
{
    // A double cross breaks both of its lines, so ╦ and ╩ stand for the double tees.
    for (const char* line : {"\xC4\xC4\xC4\xC4", "\xCD\xCD\xCD\xCD", "\xC4\xC5\xC4\xC2\xC1\xC4",
                             "\xCD\xCB\xCD\xD8\xCD", "\xCD\xCA\xCD\xD8\xCD"})
        EXPECT_NE(FullRows(line, 200).find('#'), std::string::npos)
            << "no row of ink runs through every cell of " << int((unsigned char)line[1]);
}

TEST_F(ReaderArt, VerticalLinesJoinAcrossRows)
{
    for (unsigned char code : {179, 186, 197, 215}) {
        ClearWorkBuffer();
        for (int row = 0; row < 3; ++row)
            DrawReaderText(100, 200 + 12 * row, std::string(1, char(code)), 0, 799, 0, 599, 1);
        bool joined = false;
        for (int x = 100; x < 109; ++x) {
            bool full = true;
            for (int y = 200; y < 236; ++y)
                full = full && Ink(x, y);
            joined = joined || full;
        }
        EXPECT_TRUE(joined) << "no column of ink runs through three rows of " << int(code);
    }
}

TEST_F(ReaderArt, FullBlocksTileWithoutGaps)
{
    DrawReaderText(100, 200, "\xDB\xDB", 0, 799, 0, 599, 1);
    DrawReaderText(100, 212, "\xDB\xDB", 0, 799, 0, 599, 1);
    for (int y = 200; y < 224; ++y)
        for (int x = 100; x < 118; ++x)
            ASSERT_EQ(WorkBuffer[x + ScreenWidth * y], 0xFCFEFCu) << x << "," << y;
}

TEST_F(ReaderArt, EveryDrawnCodeHasInkAndTheBlanksNone)
{
    for (int k = 32; k <= 255; ++k) {
        int ink = 0;
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 9; ++c)
                ink += ReaderFont[r * ReaderFontWidth + 9 * (k - 32) + 1 + c] != 0;
        if (k == 32 || k == 255)
            EXPECT_EQ(ink, 0) << "code " << k;
        else
            EXPECT_GT(ink, 0) << "code " << k;
    }
}

TEST_F(ReaderArt, BlankCellsVanishIntoThePageInEveryColour)
{
    DecodeBackground();
    // A page line of spaces, at every text position of the area, in every opaque colour: the
    // cells' paper must be the page itself, or every line shows as a box.
    for (int code = 1; code <= 8; ++code) {
        CopyBackground();
        for (int y = ViewTop; y + 12 <= ViewTop + ViewHeight + 1; y += 12)
            DrawReaderText(ViewLeft + 5, y, std::string(80, ' '), ViewLeft, ViewLeft + ViewWidth, ViewTop,
                           ViewTop + ViewHeight, code);
        for (int y = ViewTop; y <= ViewTop + ViewHeight; ++y)
            for (int x = ViewLeft; x <= ViewLeft + ViewWidth; ++x)
                ASSERT_EQ(WorkBuffer[x + ScreenWidth * y], BackgroundBuffer[x + ScreenWidth * y])
                    << "colour " << code << " at " << x << "," << y;
    }
}
