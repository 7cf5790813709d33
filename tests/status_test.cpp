// tests/status_test.cpp -- the status window's lines in their three forms and the time line
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/reader_font.h"
#include "music/music.h"
#include "platform/scripted/scripted.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/status.h"
#include "shell/frame.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "tests/owned_state.h"

namespace {

// Draws the status window into WorkBuffer with a made-up font and tint table, then reads the text
// back from single pixels. SetUp installs the font, tints, titles, clock time and state and fills
// WorkBuffer with Backdrop; a test may alter some of these, calls DrawStatusWindow, and checks
// text with Line and empty areas with Blank. A pixel equal to Backdrop counts as undrawn, so the
// buffer must be refilled before a second draw in the same test. TearDown puts the replaced tables
// and strings back, because they are globals that outlive the test.
constexpr Pixel Backdrop = 0x00aaaaaa;

// A fixture font: the cell of code k holds entry k in its top-left pixel and in column 1 of its
// rows 9, 10 and 11, entry 0 (transparent for the status colours) elsewhere; tint (e, c) is red c,
// green 1, blue e, so a drawn pixel names its character and colour code.
class StatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The originals must be saved before the writes below replace them.
        std::memcpy(savedFont, ReaderFont, sizeof savedFont);
        std::memcpy(savedTints, TintTable, sizeof savedTints);
        savedTitle = IssueTitle;
        savedCaption = SectionCaptions[4];
        for (int t = 1; t <= TuneCount; ++t)
            savedTitles[t] = TuneTitles[t], savedComposers[t] = TuneComposers[t];
        std::memset(Owned::ReaderFont, 0, sizeof Owned::ReaderFont);
        // Code k starts at column 9 * (k - 32) + 1, so 'A' (65) starts at column 298. The space
        // gets its mark too; without it Line would take a space for the end of the text.
        for (int k = 32; k <= 255; ++k) {
            int col = 9 * (k - 32) + 1;
            Owned::ReaderFont[col] = static_cast<std::uint8_t>(k);
            for (int r = 9; r <= 11; ++r)
                Owned::ReaderFont[r * ReaderFontWidth + col + 1] = static_cast<std::uint8_t>(k);
        }
        // Colour code 10 with entry 65 gives 0x0A0141. The green of 1 keeps a drawn pixel apart
        // from Backdrop, whose green is 0xAA.
        for (int e = 0; e < 256; ++e)
            for (int c = 1; c <= ColourCodeCount; ++c)
                Owned::TintTable[e][c] = Pixel(c) << 16 | 0x100 | Pixel(e);
        ScriptedReset();
        // Single digits, so that the expected 09:05:03 also proves the zero padding.
        ScriptedSetTimeOfDay(9, 5, 3);
        Owned::IssueTitle = "THE QUORVANE 24";
        Owned::SectionCaptions[4] = "Group Of The Month.";
        Owned::TuneTitles[1] = "Glass Harbour";
        Owned::TuneComposers[1] = "Fenna Voskuil";
        Owned::TuneTitles[3] = "Sixteen Lanterns";
        Owned::TuneComposers[3] = "Orrin Maelstrand";
        Owned::CurrentSection = 4;
        Owned::TuneIndex = 1;
        Owned::SoundMuted = 0;
        for (Pixel& p : WorkBuffer)
            p = Backdrop;
    }

    void TearDown() override
    {
        std::memcpy(Owned::ReaderFont, savedFont, sizeof savedFont);
        std::memcpy(Owned::TintTable, savedTints, sizeof savedTints);
        Owned::IssueTitle = savedTitle;
        Owned::SectionCaptions[4] = savedCaption;
        for (int t = 1; t <= TuneCount; ++t)
            Owned::TuneTitles[t] = savedTitles[t], Owned::TuneComposers[t] = savedComposers[t];
        // These three go back to fixed values, not to what they held before SetUp.
        Owned::CurrentSection = 1;
        Owned::TuneIndex = 1;
        Owned::SoundMuted = 0;
    }

    static Pixel At(int x, int y)
    {
        return WorkBuffer[x + ScreenWidth * y] & 0xFFFFFF;
    }

    // The characters drawn on the line at (x, y), each as its code; a colour code other than
    // the expected one shows as '!'.
    static std::string Line(int x, int y, int colourCode)
    {
        std::string s;
        // Cells are 9 pixels apart, so (x, y) must be the top-left pixel of the first one.
        for (; x < ScreenWidth; x += 9) {
            Pixel p = At(x, y);
            if (p == Backdrop)
                break;
            s += int(p >> 16) == colourCode ? char(p & 255) : '!';
        }
        return s;
    }

    static bool Blank(int left, int right, int top, int bottom)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (At(x, y) != Backdrop)
                    return false;
        return true;
    }

    std::uint8_t savedFont[ReaderFontWidth * ReaderFontHeight];
    Pixel savedTints[256][ColourCodeCount + 1];
    std::string_view savedTitle, savedCaption, savedTitles[TuneCount + 1], savedComposers[TuneCount + 1];
};

TEST_F(StatusTest, PlayingShowsTitleAndComposer)
{
    DrawStatusWindow();
    EXPECT_EQ(Line(282, 40, 10), "THE QUORVANE 24");
    EXPECT_EQ(Line(266, 61, 10), "VIEWING:");
    EXPECT_EQ(Line(266, 74, 9), "Group Of The Month.");
    EXPECT_EQ(Line(266, 87, 10), "MODULE PLAYING:");
    EXPECT_EQ(Line(266, 101, 9), "Glass Harbour");
    EXPECT_EQ(Line(266, 114, 10), "COMPOSED BY:");
    EXPECT_EQ(Line(266, 127, 9), "Fenna Voskuil");
    EXPECT_EQ(Line(266, 141, 10), "SYSTEM TIME: 09:05:03");
}

TEST_F(StatusTest, MutedShowsTheNoticeAndDropsTheComposerLines)
{
    Owned::SoundMuted = 1;
    DrawStatusWindow();
    EXPECT_EQ(Line(266, 101, 9), "Sound is switched off.");
    // The notice at 101 has its lowest marked row at 112 and the time line starts at 141, so rows
    // 113 to 140 are where the composer lines would be.
    EXPECT_TRUE(Blank(266, 511, 113, 140));
    EXPECT_EQ(Line(266, 141, 10), "SYSTEM TIME: 09:05:03");
}

TEST_F(StatusTest, ChoosingATuneRestoresTitleAndComposer)
{
    Owned::SoundMuted = 1;
    DrawStatusWindow();
    Owned::SoundMuted = 0;
    Owned::TuneIndex = 3;
    // Without this refill the end of the longer muted notice would remain, and Line would read
    // "Sixteen Lanternsd off.".
    for (Pixel& p : WorkBuffer)
        p = Backdrop;
    DrawStatusWindow();
    EXPECT_EQ(Line(266, 101, 9), "Sixteen Lanterns");
    EXPECT_EQ(Line(266, 127, 9), "Orrin Maelstrand");
}

TEST_F(StatusTest, TimeLineLosesItsTwoBottomRows)
{
    ScriptedSetTimeOfDay(23, 59, 7);
    DrawStatusWindow();
    EXPECT_EQ(Line(266, 141, 10), "SYSTEM TIME: 23:59:07");
    EXPECT_NE(At(267, 150), Backdrop);  // glyph row 9
    // The line starts at 141, so glyph rows 10 and 11, marked in the fixture font, would land on
    // 151 and 152.
    EXPECT_TRUE(Blank(0, ScreenWidth - 1, 151, 152));
}

TEST_F(StatusTest, PanelCutsLongTextAtColumn511)
{
    Owned::SectionCaptions[4] = "A caption far too long for the panel.";
    DrawStatusWindow();
    // Character 28 starts at 266 + 27 * 9 = 509 and still shows its first column; character 29
    // would start at 518, past the edge.
    EXPECT_EQ(Line(266, 74, 9), std::string("A caption far too long for the panel.").substr(0, 28));
    EXPECT_TRUE(Blank(512, ScreenWidth - 1, 0, ScreenHeight - 1));
    EXPECT_TRUE(Blank(0, 265, 56, ScreenHeight - 1));
}

}  // namespace
