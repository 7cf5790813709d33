// tests/intro_test.cpp -- the bar's motion and layering, the logo, the text lines and the tribute switch
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "assets/images.h"
#include "content/issue.h"
#include "intro/intro.h"
#include "intro/intro_font.h"
#include "intro/scroller.h"
#include "platform/scripted/scripted.h"
#include "shell/frame.h"
#include "shell/shell.h"
#include "tests/owned_state.h"

namespace {

// D, L and W are the bar's dark, light and white rows, and W is also the ink of the text lines off
// the bands. The logo and font inks differ from all three, so a pixel read back tells which layer
// wrote it.
constexpr Pixel D = 0x00AA00, L = 0x55DD55, W = 0xFFFFFF;
constexpr Pixel LogoInk = 0x123456;
constexpr Pixel FontInk = 0x777777;

Pixel At(int x, int y)
{
    return WorkBuffer[x + ScreenWidth * y];
}

// Puts made-up logo and font data in place of the decoded ones, so that expected pixels can be
// worked out by hand. Each test starts with a black frame, empty lines, an all-black logo palette
// and the bar at 70 going down; a test adds just the layers it looks at.
class IntroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedReset();
        ClearWorkBuffer();
        std::memset(Owned::LogoIndices, 0, sizeof Owned::LogoIndices);
        std::memset(Owned::LogoPalette, 0, sizeof Owned::LogoPalette);
        // Glyphs inked all over, space blank.
        std::memset(Owned::IntroFontPalette, 0, sizeof Owned::IntroFontPalette);
        // Entry 0 stays black. Columns 0..15 of the font, the glyph of space, use it, and all
        // later columns use entry 1.
        Owned::IntroFontPalette[1] = FontInk;
        for (int r = 0; r < IntroFontHeight; ++r)
            for (int c = 0; c < IntroFontWidth; ++c)
                Owned::IntroFont[r * IntroFontWidth + c] = c < 16 ? 0 : 1;
        // Has to follow the writes to the font and its palette, since the glyph ink is built from
        // both.
        BuildIntroGlyphInk();
        for (std::string& line : Owned::IntroLines)
            line.clear();
        Owned::TributeMode = 0;
        Owned::BarY = 70.0;
        Owned::BarDown = 1;
    }
    // The state is shared by the whole program, so the real logo, font and texts are loaded again
    // here. Without this a later test would draw with the solid glyphs.
    void TearDown() override
    {
        ClearWorkBuffer();
        DecodeIntroLogo();
        DecodeIntroFont();
        LoadIntroTexts();
        Owned::TributeMode = 0;
        Owned::BarY = 70.0;
        Owned::BarDown = 1;
        Owned::IntroScrollPos = 1;
        Owned::IntroScrollOffset = 0.0;
    }
};

TEST_F(IntroTest, BarFollowsTheClockAndIsDownOnlyWhenItGrew)
{
    // With BarY = sin(4t) * 85 + 130, t = 0 gives 130. For asin(0.5) / 4 the sine is 0.5, so the
    // bar moves from 70 to 172.5 and counts as going down.
    struct {
        double previous, t;
        int down;
    } cases[] = {
        {129.0, 0.0, 1},  // BarY = 130 at t = 0
        {130.0, 0.0, 0},  // equal: behind
        {131.0, 0.0, 0},
        {70.0, std::asin(0.5) / 4.0, 1},
    };
    for (const auto& c : cases) {
        // StepIntroMotion compares the new row with the BarY it finds, so the previous row is
        // planted before the step.
        Owned::BarY = c.previous;
        ScriptedSetClock(c.t);
        StepIntroMotion();
        EXPECT_NEAR(BarY, std::sin(c.t * 4.0) * 85.0 + 130.0, 1e-12);
        EXPECT_EQ(BarDown, c.down) << "from " << c.previous << " at t " << c.t;
    }
}

TEST_F(IntroTest, BarHasFortyNineRowsOfItsColourTable)
{
    // The table reads the same from both ends, around the seven white rows at offsets 21..27.
    const Pixel table[49] = {D, D, D, L, L, L, D, D, D, L, L, L, L, L, L, W, W, W, L, L, L, W, W, W, W,
                             W, W, W, L, L, L, W, W, W, L, L, L, L, L, L, D, D, D, L, L, L, D, D, D};
    DrawIntroBar(200);
    for (int r = 0; r < 49; ++r) {
        EXPECT_EQ(At(50, 200 + r), table[r]) << "row offset " << r;
        EXPECT_EQ(At(749, 200 + r), table[r]) << "row offset " << r;
        EXPECT_EQ(At(49, 200 + r), 0u);
        EXPECT_EQ(At(750, 200 + r), 0u);
    }
    EXPECT_EQ(At(400, 199), 0u);
    EXPECT_EQ(At(400, 249), 0u);
    // Rows past the frame's edges are left out.
    ClearWorkBuffer();
    // At 580 the frame's last row, 599, shows offset 19. At -40 row 0 shows offset 40 and the
    // bar's last offset, 48, falls on row 8, which leaves row 9 black.
    DrawIntroBar(580);
    DrawIntroBar(-40);
    EXPECT_EQ(At(400, 599), table[19]);
    EXPECT_EQ(At(400, 0), table[40]);
    EXPECT_EQ(At(400, 9), 0u);
}

TEST_F(IntroTest, BandsAreTwentyOneRowsOfDarkLightWhite)
{
    // Each band runs 3 dark, 4 light, 7 white, 4 light and 3 dark rows: the red one from 390 to
    // 410, the blue one from 430 to 450. The samples sit on both sides of the red band's colour
    // changes.
    DrawIntroBands();
    const struct {
        int y;
        Pixel colour;
    } rows[] = {{389, 0},        {390, 0xAA0000}, {392, 0xAA0000}, {393, 0xDD5555}, {396, 0xDD5555},
                {397, W},        {403, W},        {404, 0xDD5555}, {407, 0xDD5555}, {408, 0xAA0000},
                {410, 0xAA0000}, {411, 0},        {429, 0},        {430, 0x0000AA}, {433, 0x5555DD},
                {437, W},        {444, 0x5555DD}, {450, 0x0000AA}, {451, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(At(50, r.y), r.colour) << "row " << r.y;
        EXPECT_EQ(At(749, r.y), r.colour) << "row " << r.y;
        EXPECT_EQ(At(49, r.y), 0u);
        EXPECT_EQ(At(750, r.y), 0u);
    }
}

TEST_F(IntroTest, BarTopRowRoundsHalvesToEven)
{
    // Both values round to 46, so the bar covers rows 46..94 each time. Rounding halves up would
    // move 46.5 to row 47, and cutting the fraction off would move 45.5 to row 45.
    for (double y : {45.5, 46.5}) {
        ClearWorkBuffer();
        Owned::BarY = y;
        Owned::BarDown = 0;
        DrawIntroFrame();
        EXPECT_EQ(At(400, 45), 0u) << y;
        EXPECT_EQ(At(400, 46), D) << y;
        EXPECT_EQ(At(400, 94), D) << y;
        EXPECT_EQ(At(400, 95), 0u) << y;
    }
}

TEST_F(IntroTest, LinesAreCentredAtTheirRows)
{
    // A line of n characters is 16n columns wide and starts at 400 - 8n: 44 characters start at
    // 48, 9 at 328, and 50 fill the frame from column 0.
    const struct {
        int line;
        int length;
        int y;
        int x;
    } cases[] = {{2, 44, 370, 48}, {5, 9, 524, 328}, {1, 50, 185, 0}, {2, 1, 370, 392}};
    for (const auto& c : cases) {
        ClearWorkBuffer();
        Owned::IntroLines[c.line] = std::string(std::size_t(c.length), 'A');
        // The bar then covers rows 400..448, which none of the tested lines touch.
        Owned::BarY = 400.0;  // out of the way
        DrawIntroFrame();
        int first = -1, last = -1;
        for (int x = 0; x < ScreenWidth; ++x)
            if (At(x, c.y) == W)
                last = x, first = first < 0 ? x : first;
        EXPECT_EQ(first, c.x) << "length " << c.length;
        EXPECT_EQ(last, c.x + 16 * c.length - 1) << "length " << c.length;
        EXPECT_EQ(At(c.x, c.y - 1), 0u);
        EXPECT_EQ(At(c.x, c.y + 15), W);  // the ink's own colour is never drawn
        Owned::IntroLines[c.line].clear();
    }
    // Lines 3 and 4 are written in black over the bands.
    ClearWorkBuffer();
    Owned::IntroLines[3] = "A";
    Owned::IntroLines[4] = "A";
    Owned::BarY = 70.0;
    // A cleared frame is black too, so black text can be told apart only on top of the bands. Rows
    // 400 and 440 lie in their white parts, and column 380 is left of the single glyph at
    // 392..407.
    DrawIntroBands();
    DrawIntroFrame();
    EXPECT_EQ(At(400, 400), 0u);
    EXPECT_EQ(At(400, 440), 0u);
    EXPECT_EQ(At(380, 400), W);
}

TEST_F(IntroTest, LogoShowsSourceColumnsFiftyToSevenFiftyOneColumnLeft)
{
    // Entry e is grey e; source column c of row 0 holds entry c % 250 + 1.
    for (int e = 1; e < 256; ++e)
        Owned::LogoPalette[e] = Pixel(e) * 0x010101;
    // The entries run from 1 to 250, so no column is black and thus transparent, and neighbouring
    // columns always differ; a shift by one column cannot go unnoticed.
    for (int c = 0; c < LogoWidth; ++c)
        Owned::LogoIndices[c] = std::uint8_t(c % 250 + 1);
    // Source column c lands on x + c - 51. With x = 50 column 50 goes to 49 and column 750 to 749,
    // which makes 701 columns in all.
    DrawIntroLogo(50, 105);
    EXPECT_EQ(At(48, 105), 0u);                          // source 49 never shown
    EXPECT_EQ(At(49, 105), Pixel(50 % 250 + 1) * 0x010101);   // source 50
    EXPECT_EQ(At(50, 105), Pixel(51 % 250 + 1) * 0x010101);
    EXPECT_EQ(At(749, 105), Pixel(750 % 250 + 1) * 0x010101);  // source 750
    EXPECT_EQ(At(750, 105), 0u);                         // source 751 never shown
    for (int x = 49; x <= 749; ++x)
        ASSERT_EQ(At(x, 105), Pixel((x + 1) % 250 + 1) * 0x010101) << "column " << x;
}

TEST_F(IntroTest, DrawingAtTheFrameEdgesStaysInsideIt)
{
    // The sanitizer build catches a write past WorkBuffer; here the edges must come out right.
    std::memset(Owned::LogoIndices, 1, sizeof Owned::LogoIndices);
    Owned::LogoPalette[1] = LogoInk;
    // Sixty glyphs from -100 reach column 859, and their sixteen rows from 590 reach 605, so the
    // text crosses the left, right and bottom edges at once.
    DrawIntroText(std::string(60, 'A'), -100, 590, 15, W);
    DrawIntroBar(598);
    // Source column 750 lands on -300 + 750 - 51 = 399. Forty of the 65 rows are above the frame,
    // so row 24 is the last one drawn. The logo at 600 begins with source column 50 on 599.
    DrawIntroLogo(-300, -40);
    DrawIntroLogo(600, 570);
    EXPECT_EQ(At(0, 0), LogoInk);
    EXPECT_EQ(At(399, 24), LogoInk);  // source column 750
    EXPECT_EQ(At(400, 0), 0u);
    EXPECT_EQ(At(0, 25), 0u);
    EXPECT_EQ(At(599, 599), LogoInk);  // source column 50
    EXPECT_EQ(At(799, 570), LogoInk);
    // Column 598 is just left of the second logo, so the bar's second row still shows there; at
    // row 592, above the bar, the text does.
    EXPECT_EQ(At(598, 599), D);
    EXPECT_EQ(At(598, 592), W);
    EXPECT_EQ(At(0, 597), W);
}

TEST_F(IntroTest, LogoBlackIsTransparentWhateverItsEntry)
{
    Owned::LogoPalette[1] = LogoInk;  // entries 0 and 2 hold black
    for (int c = 0; c < LogoWidth; ++c)
        Owned::LogoIndices[c] = std::uint8_t(c % 3);
    // On a black frame a skipped pixel and a black one would look the same, so the frame is made
    // white first.
    std::fill(WorkBuffer, WorkBuffer + FramePixels, W);
    DrawIntroLogo(50, 105);
    for (int x = 49; x <= 749; ++x)
        ASSERT_EQ(At(x, 105), (x + 1) % 3 == 1 ? LogoInk : W) << "column " << x;
}

TEST_F(IntroTest, BarPassesInFrontWhileGoingDownAndBehindGoingUp)
{
    // Rows 0..64 of the logo data are logo 1; the other logo's rows stay black.
    for (int r = 0; r < 65; ++r)
        for (int c = 0; c < LogoWidth; ++c)
            Owned::LogoIndices[r * LogoWidth + c] = 1;
    Owned::LogoPalette[1] = LogoInk;
    Owned::IntroLines[1] = "A";  // columns 392..407, rows 185..200
    Owned::BarY = 150.0;         // rows 150..198: over the logo's foot and line 1
    // BarY is the same in both passes and just the direction flag changes, so any difference comes
    // from the order of the layers.
    for (int down : {1, 0}) {
        ClearWorkBuffer();
        Owned::BarDown = down;
        DrawIntroFrame();
        // Row 160 is bar offset 10, a light row, and row 190 is offset 40, a dark one.
        EXPECT_EQ(At(300, 160), down ? L : LogoInk) << "down " << down;
        EXPECT_EQ(At(400, 190), down ? D : W) << "down " << down;
        // Column 300 has neither text nor logo at row 190, so the bar shows whichever way it goes.
        // Row 140 is above the bar and keeps the logo.
        EXPECT_EQ(At(300, 190), D);
        EXPECT_EQ(At(300, 140), LogoInk);
    }
}

TEST_F(IntroTest, LogoTwoShowsInTributeMode)
{
    Owned::LogoPalette[1] = LogoInk;
    Owned::LogoPalette[2] = W;
    for (int c = 0; c < LogoWidth; ++c) {
        Owned::LogoIndices[c] = 1;                   // logo 1, row 0
        // The second logo follows the first one's 65 rows in the same index array.
        Owned::LogoIndices[65 * LogoWidth + c] = 2;  // logo 2, row 0
    }
    DrawIntroLogo(50, 105);
    EXPECT_EQ(At(400, 105), LogoInk);
    // The mode is looked up at each draw, so setting it is enough and no logo has to be decoded
    // again.
    Owned::TributeMode = 1;
    ClearWorkBuffer();
    DrawIntroLogo(50, 105);
    EXPECT_EQ(At(400, 105), W);
    EXPECT_EQ(At(400, 106), 0u);
}

TEST_F(IntroTest, TextsAreUpperCaseAfterSixtyOneSpaces)
{
    LoadIntroTexts();
    // The pieces are joined with nothing between them, so the length is the 61 spaces plus the sum
    // of the pieces.
    std::size_t length = 61;
    for (int i = 0; i < IssueIntroScrollPieces.count; ++i)
        length += IssueIntroScrollPieces.lines[i].size();
    EXPECT_EQ(IntroScrollText.size(), length);
    EXPECT_EQ(IntroScrollText.substr(0, 61), std::string(61, ' '));
    for (int i = 1; i <= 5; ++i) {
        // IntroLines counts from 1 and the issue's list from 0. A line the issue does not give
        // must come out empty.
        const std::string_view issue = i <= IssueIntroLines.count ? IssueIntroLines.lines[i - 1] : "";
        // Stops the test on a length mismatch, since the loop below indexes both texts with the
        // same k.
        ASSERT_EQ(IntroLines[i].size(), issue.size());
        for (std::size_t k = 0; k < issue.size(); ++k)
            EXPECT_EQ(IntroLines[i][k], issue[k] >= 'a' && issue[k] <= 'z' ? issue[k] - 32 : issue[k]);
    }
    for (char c : IntroScrollText)
        EXPECT_FALSE(c >= 'a' && c <= 'z');
}

// Sets all three keys on every call: one that is not named is released, and an empty string
// releases them all.
void HoldKeys(std::string_view keys)
{
    ScriptedSetKey(Key::J, keys.find('J') != keys.npos);
    ScriptedSetKey(Key::Q, keys.find('Q') != keys.npos);
    ScriptedSetKey(Key::V, keys.find('V') != keys.npos);
}

TEST_F(IntroTest, JQAndVTogetherSwitchToTributeOnce)
{
    LoadIntroTexts();
    const std::string normal = IntroScrollText;
    for (std::string_view two : {"JQ", "JV", "QV", "J", ""}) {
        HoldKeys(two);
        CheckTributeKeys();
        EXPECT_EQ(TributeMode, 0) << two;
        EXPECT_EQ(IntroScrollText, normal) << two;
        // Lets go of the keys and checks once more, so that no key of one combination counts
        // towards the next.
        HoldKeys("");
        CheckTributeKeys();
    }

    // A position and an offset away from the start make the reset to 1 and 0.0 visible.
    Owned::IntroScrollPos = 40;
    Owned::IntroScrollOffset = -6.0;
    HoldKeys("JQV");
    CheckTributeKeys();
    ASSERT_EQ(TributeMode, 1);
    EXPECT_EQ(IntroScrollPos, 1);
    EXPECT_EQ(IntroScrollOffset, 0.0);
    std::string tribute(61, ' ');
    // The tribute pieces are expected exactly as the issue stores them, with no change of case.
    for (int i = 0; i < IssueTributeScrollPieces.count; ++i)
        tribute += IssueTributeScrollPieces.lines[i];
    EXPECT_EQ(IntroScrollText, tribute);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(IntroLines[i], i <= IssueTributeLines.count ? IssueTributeLines.lines[i - 1] : "");

    // Held on, or pressed again: nothing more changes.
    Owned::IntroScrollPos = 7;
    // A line that no text holds: loading the tribute a second time would overwrite it, just as it
    // would set the position back to 1.
    Owned::IntroLines[1] = "X";
    for (int f = 0; f < 3; ++f) {
        // The last round lets the keys go for one check and presses them again, so a fresh press
        // is covered as well as a held one.
        if (f == 2)
            HoldKeys(""), CheckTributeKeys(), HoldKeys("JQV");
        CheckTributeKeys();
        EXPECT_EQ(IntroScrollPos, 7);
        EXPECT_EQ(IntroLines[1], "X");
        EXPECT_EQ(TributeMode, 1);
    }
}

// The switch comes inside the intro loop, which allocates nothing: the texts take the tribute
// wording in the room they were given at start-up.
TEST_F(IntroTest, TributeSwitchKeepsTheTextsWhereTheyAre)
{
    LoadIntroTexts();
    // A string that outgrows its capacity moves its characters, so an unchanged data() shows that
    // the room from LoadIntroTexts was enough. A longer tribute wording needs that room reserved
    // at load time.
    const char* lines[6];
    for (int i = 1; i <= 5; ++i)
        lines[i] = IntroLines[i].data();
    const char* scroll = IntroScrollText.data();
    HoldKeys("JQV");
    CheckTributeKeys();
    ASSERT_EQ(TributeMode, 1);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(IntroLines[i].data(), lines[i]) << "line " << i;
    EXPECT_EQ(IntroScrollText.data(), scroll);
}

TEST_F(IntroTest, TributeScrollerRestartsOnItsLeadingSpaces)
{
    LoadIntroTexts();
    // Position 100 is past the 61 spaces. Only a restart at position 1 fills all 51 cells of the
    // scroller with spaces and leaves rows 482..497 black.
    Owned::IntroScrollPos = 100;
    HoldKeys("JQV");
    CheckTributeKeys();
    ClearWorkBuffer();
    DrawIntroScroller();
    for (int x = 0; x < ScreenWidth; ++x)
        for (int y = 482; y < 498; ++y)
            ASSERT_EQ(At(x, y), 0u);
    // One frame moves the text by two pixels, so -2 also shows that the offset began again at 0.
    EXPECT_EQ(IntroScrollOffset, -2.0);
}

}  // namespace
