// tests/pointer_test.cpp -- buttons, glows, presses, mouse scrolling and the pointer icons
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "content/issue.h"
#include "music/music.h"
#include "platform/platform.h"
#include "platform/scripted/scripted.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/pointer.h"
#include "shell/frame.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "tests/owned_state.h"
#include "tests/replay_run.h"

namespace {

// The issue's button table: X Y Width Height Red Green Blue for entries 1..21.
constexpr int Table[ButtonCount][7] = {
    {72, 58, 169, 17, 140, 140, 255},
    {72, 77, 169, 17, 140, 140, 255},
    {72, 97, 169, 17, 140, 140, 255},
    {72, 116, 169, 17, 140, 140, 255},
    {72, 136, 169, 17, 140, 140, 255},
    {539, 58, 169, 17, 140, 140, 255},
    {539, 77, 169, 17, 140, 140, 255},
    {539, 96, 169, 17, 140, 140, 255},
    {539, 115, 169, 17, 140, 140, 255},
    {539, 135, 169, 17, 140, 140, 255},
    {730, 61, 21, 14, 255, 100, 70},
    {28, 60, 21, 14, 255, 100, 70},
    {764, 107, 16, 15, 140, 140, 255},
    {764, 554, 16, 15, 140, 140, 255},
    {339, 17, 21, 15, 200, 200, 255},
    {364, 17, 21, 15, 200, 200, 255},
    {389, 17, 21, 15, 200, 200, 255},
    {414, 17, 21, 15, 200, 200, 255},
    {351, 1, 0, 0, 0, 0, 0},
    {695, 45, 28, 11, 140, 140, 255},
    {57, 45, 34, 11, 140, 140, 255},
};

constexpr Pixel Backdrop = 0x00f0f0f0;  // brighter than every glow colour, so even alpha 1 shows
// The colour that cell value 2 becomes in each icon, as LoadingLooksCellsUpInEachIconsColours pins
// down. Icons 2 to 5 share one colour, so colour alone cannot tell them apart. Index 0 is a filler
// that lets icons count from 1.
constexpr Pixel Fill[IconCount + 1] = {0, 0x5555bb, 0x8888ee, 0x8888ee, 0x8888ee, 0x8888ee};

// Every icon cell is drawn (outline colour), except a fill-colour mark in row 0 at column k for
// icon k, so a drawn icon can be told from the others.
std::vector<int> FixtureData()
{
    std::vector<int> v;
    // Cell numbers run along the rows, so cell == icon with icon at most 5 is row 0, column icon.
    // Column 0 stays outline in each icon, which IconAt relies on.
    for (int icon = 1; icon <= IconCount; ++icon)
        for (int cell = 0; cell < IconSize * IconSize; ++cell)
            v.push_back(cell == icon ? 2 : 1);
    // The seven numbers of each button follow the icon cells directly: 5 * 256 cells, then 21 * 7
    // numbers, 1427 in all.
    for (const auto& e : Table)
        v.insert(v.end(), e, e + 7);
    return v;
}

// The blend of a colour over the backdrop, channel by channel.
Pixel Mix(int alpha, int r, int g, int b)
{
    // The weights add up to 256 and the division drops the fraction. Mix(100, 120, 40, 40) has red
    // (120 * 100 + 240 * 156) / 256 = 193 and green and blue (40 * 100 + 240 * 156) / 256 = 161.
    auto ch = [&](int c, int shift) {
        return Pixel((c * alpha + int((Backdrop >> shift) & 255) * (256 - alpha)) / 256) << shift;
    };
    return ch(r, 16) | ch(g, 8) | ch(b, 0);
}

Pixel At(int x, int y)
{
    // The top byte is masked off so that comparisons see only red, green and blue. The coordinates
    // are not checked, so callers must stay on the screen.
    return WorkBuffer[x + ScreenWidth * y] & 0xFFFFFF;
}

// Blends build on what is already in the buffer, so a test that reads pixels refills the frame
// first; otherwise it would see the drawings of earlier passes too.
void FillFrame(Pixel p)
{
    for (Pixel& q : WorkBuffer)
        q = p;
}

// The icon whose mark lies in row 0 of the icon drawn at (x, y), or 0.
int IconAt(int x, int y)
{
    // The column of the mark identifies the icon, since four of them share a fill colour. The test
    // of column 0 asks that something was drawn at (x, y) at all.
    for (int k = 1; k <= IconCount; ++k)
        if (At(x + k, y) == Fill[k] && At(x, y) != Backdrop)
            return k;
    return 0;
}

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedReset();
        ClearButtonTable();
        const std::vector<int> data = FixtureData();
        LoadPointerData(data.data(), static_cast<int>(data.size()));
        // Loading leaves each button glowing at 125. The glow is cleared after it, so that buttons
        // do not tint the backdrop in tests that look at pixels.
        for (int n = 1; n <= ButtonCount; ++n)
            Owned::ButtonTable[n].Glow = 0;
        Owned::PointerMode = 0;
        Owned::PointerAnchor = {0, 0};
        Owned::ScrollbarDrag = 0;
        Owned::ScrollbarGlow = 0;
        // Must follow the scripted reset: with both counters equal, the first pass sees no wheel
        // movement.
        Owned::WheelPrevious = WheelCounter();
        Owned::CurrentSection = 1;
        Owned::PageTransition = PageIdle;
        Owned::PageCover = 0;
        // With 33 lines visible, the last valid TopLine is 1664 - 33 = 1631, the bound that the
        // clamp tests expect.
        Owned::LineCount = 1664;
        Owned::TopLine = 100;
        Owned::SubLineOffset = 0;
        Owned::QuitRequested = 0;
        Owned::TuneIndex = 1;
        Owned::SoundMuted = 0;
        Owned::ClickCooldown = 0;
        FillFrame(Backdrop);
    }

    void TearDown() override
    {
        // A quit request is global and would otherwise outlive the test that raised it.
        Owned::QuitRequested = 0;
    }

    // One reader pass with the pointer at (x, y) and the button as given.
    void Pass(int x, int y, int button)
    {
        // The input is set before the pass reads it. The frame is not cleared here, so what
        // several passes draw piles up until FillFrame.
        ScriptedSetPointer(x, y);
        ScriptedSetLeftButton(button);
        PointerPass();
    }

    // Scans the whole table instead of stopping at the first hit, so that two buttons hovered at
    // once fail the test. Returns 0 when none is hovered.
    int HoveredEntry()
    {
        int found = 0;
        for (int n = 1; n <= ButtonCount; ++n) {
            if (ButtonTable[n].Hovered == 1) {
                EXPECT_EQ(found, 0) << "two entries hovered";
                found = n;
            }
        }
        return found;
    }
};

TEST_F(PointerTest, LoadingLooksCellsUpInEachIconsColours)
{
    std::vector<int> v(PointerDataCount, 0);
    // Gives the first four cells of each icon the values 0 to 3, one for each colour of its
    // palette; the remaining cells stay 0.
    for (int icon = 0; icon < IconCount; ++icon)
        for (int c = 0; c < 4; ++c)
            v[icon * 256 + c] = c;
    // Buttons start at 1280, behind 5 * 256 icon cells. The last number lies at 1280 + 20 * 7 + 6
    // = 1426.
    for (int n = 0; n < ButtonCount; ++n)
        for (int f = 0; f < 7; ++f)
            v[1280 + n * 7 + f] = Table[n][f];
    LoadPointerData(v.data(), PointerDataCount);
    const Pixel expected[IconCount + 1][4] = {{},
                                              {0, 0x111122, 0x5555bb, 0x9999cc},
                                              {0, 0x111144, 0x8888ee, 0xeeeeff},
                                              {0, 0x111144, 0x8888ee, 0xeeeeff},
                                              {0, 0x111144, 0x8888ee, 0xeeeeff},
                                              {0, 0x111144, 0x8888ee, 0xeeeeff}};
    for (int icon = 1; icon <= IconCount; ++icon) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(PointerIcons[icon][c], expected[icon][c]) << "icon " << icon << " value " << c;
        EXPECT_EQ(PointerIcons[icon][255], 0u);
    }
    for (int n = 1; n <= ButtonCount; ++n) {
        const Button& e = ButtonTable[n];
        const int* t = Table[n - 1];
        EXPECT_EQ((std::vector<int>{e.X, e.Y, e.Width, e.Height, e.Red, e.Green, e.Blue}),
                  std::vector<int>(t, t + 7))
            << "entry " << n;
        // A freshly loaded button starts at full glow; StartUpGlowFadesOutInTheSixtyThirdPass
        // follows it down.
        EXPECT_EQ(e.Glow, 125);
        EXPECT_EQ(e.Hovered, 0);
    }
}

TEST_F(PointerTest, NoDataLeavesTheTablesEmpty)
{
    // SetUp has already loaded the fixture, so both tables must be emptied before a load of zero
    // numbers can show that it writes nothing.
    ClearButtonTable();
    for (auto& icon : Owned::PointerIcons)
        for (Pixel& p : icon)
            p = 0;
    LoadPointerData(IssuePointerData, 0);
    // The fields are joined with OR, so one nonzero field is enough to fail the entry.
    for (const Button& e : ButtonTable)
        EXPECT_EQ(e.X | e.Y | e.Width | e.Height | e.Glow | e.Red | e.Green | e.Blue | e.Hovered, 0);
    for (const auto& icon : PointerIcons)
        for (Pixel p : icon)
            EXPECT_EQ(p, 0u);
}

TEST_F(PointerTest, TheIssueTableIsTheDesignedOne)
{
    ASSERT_EQ(IssuePointerDataCount, PointerDataCount);
    LoadPointerData(IssuePointerData, IssuePointerDataCount);
    for (int n = 1; n <= ButtonCount; ++n) {
        const Button& e = ButtonTable[n];
        const int* t = Table[n - 1];
        EXPECT_EQ((std::vector<int>{e.X, e.Y, e.Width, e.Height, e.Red, e.Green, e.Blue}),
                  std::vector<int>(t, t + 7))
            << "entry " << n;
    }
}

// A button covers X to X + Width and Y to Y + Height, both ends included. Entry 1 reaches 72 + 169
// = 241 and 58 + 17 = 75, so 242 and 76 miss it. Entry 19 has size 0 by 0 and still owns the
// single pixel (351, 1).
TEST_F(PointerTest, RightAndBottomEdgesBelongToTheEntry)
{
    struct Case {
        int x, y, entry;
    };
    const Case cases[] = {
        {72, 58, 1},   {241, 75, 1}, {242, 75, 0},   {241, 76, 0}, {71, 58, 0},   {351, 1, 19},
        {352, 1, 0},   {351, 2, 0},  {350, 1, 0},    {351, 0, 0},  {751, 75, 11}, {752, 75, 0},
        {435, 32, 18}, {436, 17, 0}, {780, 569, 14}, {91, 56, 21}, {92, 56, 0},   {400, 300, 0},
    };
    for (const Case& c : cases) {
        Pass(c.x, c.y, 0);
        EXPECT_EQ(HoveredEntry(), c.entry) << "at " << c.x << ", " << c.y;
        EXPECT_EQ(PointerMode == 2, c.entry != 0) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(PointerTest, HoverGlowRisesByThirteenAndFadesByTwo)
{
    // The first pass from 0 gives 15 and later ones add 13. After 119 the sum would be 132, so the
    // glow is held at 125, and it stays there while the pointer does.
    const int rising[] = {15, 28, 41, 54, 67, 80, 93, 106, 119, 125, 125};
    for (int g : rising) {
        Pass(100, 60, 0);
        EXPECT_EQ(ButtonTable[1].Glow, g);
    }
    const int falling[] = {123, 121, 119};
    for (int g : falling) {
        Pass(400, 300, 0);
        EXPECT_EQ(ButtonTable[1].Glow, g);
    }
}

TEST_F(PointerTest, StartUpGlowFadesOutInTheSixtyThirdPass)
{
    // Loads again to bring back the glow of 125 that SetUp cleared.
    const std::vector<int> data = FixtureData();
    LoadPointerData(data.data(), static_cast<int>(data.size()));
    for (int pass = 1; pass <= 63; ++pass) {
        // Without a fresh backdrop the tint of pass 62 would still be there in pass 63 and hide
        // that nothing was drawn. The glow is 125 - 62 * 2 = 1 after pass 62 and stops at 0 in the
        // next.
        FillFrame(Backdrop);
        Pass(400, 300, 0);
        if (pass == 1) {
            for (int n = 1; n <= ButtonCount; ++n)
                EXPECT_EQ(ButtonTable[n].Glow, 123) << "entry " << n;
        }
        // Entry 2's glow is blended over the backdrop while it lasts.
        EXPECT_EQ(At(100, 80) != Backdrop, pass < 63) << "pass " << pass;
    }
    for (int n = 1; n <= ButtonCount; ++n)
        EXPECT_EQ(ButtonTable[n].Glow, 0);
}

TEST_F(PointerTest, SectionPressStartsAChangeOnlyFromIdleAndAnotherSection)
{
    Pass(100, 60, 1);  // section 1 is current
    EXPECT_EQ(PageTransition, PageIdle);

    // A press from idle takes effect within the pass: the section changes at once, while the
    // transition and the cover only begin.
    Pass(600, 100, 1);  // section 8
    EXPECT_EQ(CurrentSection, 8);
    EXPECT_EQ(PageTransition, PageClosing);
    EXPECT_EQ(PageCover, 1);

    // A value no fresh start would give, so that a press that wrongly restarted the change would
    // show as a cover of 1.
    Owned::PageCover = 57;
    Pass(100, 100, 1);  // section 3 while the page closes
    Pass(60, 50, 1);    // section 13 while the page closes
    EXPECT_EQ(CurrentSection, 8);
    EXPECT_EQ(PageCover, 57);

    // Ends the change by hand. Entries 19 to 21 stand for sections 11 to 13, so the same press
    // path now accepts the one-pixel button.
    Owned::PageTransition = PageIdle;
    Pass(351, 1, 1);  // the single pixel of section 11
    EXPECT_EQ(CurrentSection, 11);
}

TEST_F(PointerTest, HighlightMovesToTheNewButtonInTheNextFrame)
{
    Pass(600, 120, 1);  // section 9
    ASSERT_EQ(CurrentSection, 9);
    // Wipes what the pass itself drew, so the pixels below come from DrawHighlights alone.
    FillFrame(Backdrop);
    DrawHighlights();
    EXPECT_EQ(At(600, 120), Mix(100, 120, 40, 40));
    EXPECT_EQ(At(100, 60), Backdrop);
    EXPECT_EQ(At(350, 20), Mix(100, 170, 60, 60));  // tune tab 1

    // Changes the state directly, without a press, to show that the highlights follow the state:
    // muted sound lights entry 11, section 12 entry 20 and tune 4 entry 18.
    Owned::SoundMuted = 1;
    Owned::CurrentSection = 12;
    Owned::TuneIndex = 4;
    FillFrame(Backdrop);
    DrawHighlights();
    EXPECT_EQ(At(740, 65), Mix(100, 190, 60, 60));  // sound button
    EXPECT_EQ(At(700, 50), Mix(100, 190, 60, 60));  // section 12's tab
    EXPECT_EQ(At(600, 120), Backdrop);
    EXPECT_EQ(At(350, 20), Backdrop);
    EXPECT_EQ(At(420, 20), Mix(100, 170, 60, 60));
}

TEST_F(PointerTest, PageDragRoundsHalvesToEven)
{
    struct Case {
        int below, lines;
    };
    // A drag scrolls by the distance from the anchor divided by 50, with halves going to the even
    // number: 25 is 0.5 and gives 0, 75 is 1.5 and gives 2, 125 is 2.5 and gives 2 as well.
    const Case cases[] = {{25, 0}, {30, 1}, {75, 2}, {125, 2}, {-30, -1}, {-75, -2}, {-125, -2}};
    for (const Case& c : cases) {
        Owned::TopLine = 100;
        Owned::PointerMode = 0;
        Pass(400, 300, 0);
        EXPECT_EQ(PointerMode, 1);
        Pass(400, 300, 1);  // the drag begins: the anchor is the pointer
        EXPECT_EQ(PointerMode, 3);
        EXPECT_EQ(TopLine, 100);
        // Both icons must come from this one pass: the marker stays at the anchor while the other
        // icon follows the pointer. The smallest distance, 25 rows, keeps the two 16-row icons
        // apart.
        FillFrame(Backdrop);
        Pass(400, 300 + c.below, 1);
        EXPECT_EQ(PointerAnchor.y, 300) << c.below;
        EXPECT_EQ(TopLine, 100 + c.lines) << c.below;
        EXPECT_EQ(IconAt(400, 300), 4);
        EXPECT_EQ(IconAt(400, 300 + c.below), 5);
        // Lets go of the button so that the next case sets its own anchor.
        Pass(400, 300 + c.below, 0);
    }
}

TEST_F(PointerTest, PageDragClampsAtBothEndsAndClearsTheOffset)
{
    Owned::TopLine = 1;
    Owned::SubLineOffset = 5;
    Pass(400, 300, 1);
    // 100 rows up is 2 lines, so 1 - 2 = -1 is held at 0. Reaching past an end also drops the
    // sub-line offset.
    Pass(400, 200, 1);
    EXPECT_EQ(TopLine, 0);
    EXPECT_EQ(SubLineOffset, 0);

    Pass(400, 300, 0);
    Owned::TopLine = 1630;
    Owned::SubLineOffset = -7;
    Pass(400, 300, 1);
    // 20 rows are 0.4 of a line and round to 0.
    Pass(400, 280, 1);  // small move: in range, the offset stays
    EXPECT_EQ(TopLine, 1630);
    EXPECT_EQ(SubLineOffset, -7);
    // 200 rows are 4 lines, so 1630 + 4 = 1634 is held at 1631.
    Pass(400, 500, 1);
    EXPECT_EQ(TopLine, 1631);
    EXPECT_EQ(SubLineOffset, 0);
}

TEST_F(PointerTest, StripPressSetsAndFollowsUntilRelease)
{
    Owned::SubLineOffset = 6;
    // The strip maps the rows below 126 onto the scroll range over 394 rows: (541 - 126) * 1631 /
    // 394 is about 1717.9, which rounds to 1718.
    Pass(770, 541, 1);
    EXPECT_EQ(TopLine, 1631);  // 1718 before the clamp
    EXPECT_EQ(SubLineOffset, 0);
    EXPECT_EQ(ScrollbarDrag, 1);
    EXPECT_EQ(PointerMode, 2);

    Pass(100, 126 + 197, 1);  // far off the strip, over section 5: 815.5 goes to 816
    EXPECT_EQ(TopLine, 816);
    EXPECT_EQ(HoveredEntry(), 0);
    EXPECT_EQ(CurrentSection, 1);
    // Above the strip the mapped line is negative and is held at 0; the drag goes on although the
    // pointer has left the strip.
    Pass(100, 0, 1);
    EXPECT_EQ(TopLine, 0);

    // Released: the drag ends before the strip test of the same pass, so the height of the
    // pointer no longer counts; this pass still skips the hover block.
    Pass(400, 300, 0);
    EXPECT_EQ(ScrollbarDrag, 0);
    EXPECT_EQ(TopLine, 0);
    EXPECT_EQ(PointerMode, 0);
    // The drag ended in the pass before, so this one reaches the hover block again and finds the
    // text.
    Pass(400, 300, 0);
    EXPECT_EQ(PointerMode, 1);
}

TEST_F(PointerTest, StripIsOpenOnAllFourSides)
{
    struct Case {
        int x, y;
        bool inside;
    };
    // The bounds 765, 778, 126 and 542 are themselves outside, unlike the right and bottom edges
    // of buttons.
    const Case cases[] = {{766, 127, true},  {777, 541, true},  {765, 300, false},
                          {778, 300, false}, {770, 126, false}, {770, 542, false}};
    for (const Case& c : cases) {
        // Ends the drag of an earlier case, which would otherwise go on wherever the pointer is
        // and look like a hit.
        Owned::ScrollbarDrag = 0;
        Pass(c.x, c.y, 1);
        EXPECT_EQ(ScrollbarDrag == 1, c.inside) << c.x << ", " << c.y;
        Pass(c.x, c.y, 0);
    }
}

// The glow is placed by the TopLine of this pass after the strip has set it, before the wheel.
TEST_F(PointerTest, ThumbGlowSitsOnTheThumbOfThisPass)
{
    // 48 lines with 33 visible leave a range of 15, so one line moves the thumb by about 26 rows
    // and a glow placed by an old TopLine would be plainly off.
    Owned::LineCount = 48;
    Owned::TopLine = 0;
    ScriptedMoveWheel(-1);
    Pass(770, 300, 1);       // 174 rows down a 15-line range: 6.62 goes to 7, thumb offset 184
    ASSERT_EQ(TopLine, 10);  // the wheel came after the glow
    // The thumb starts at 126 + 184 = 310 and its glow spans rows 310 to 340 and columns 766 to
    // 778. The sampled points avoid the pointer icon, which covers columns 770 to 785 and rows 300
    // to 315.
    const Pixel glow = Mix(10, 200, 100, 100);
    EXPECT_EQ(At(766, 310), glow);
    EXPECT_EQ(At(778, 340), glow);
    EXPECT_EQ(At(766, 309), Backdrop);
    EXPECT_EQ(At(779, 320), Backdrop);
    EXPECT_EQ(At(764, 320), Backdrop);
    EXPECT_EQ(At(770, 341), Backdrop);
}

TEST_F(PointerTest, PageChangeBlocksTextAndStripButNotArrowsOrWheel)
{
    Owned::PageTransition = PageClosing;
    Pass(400, 300, 1);
    EXPECT_EQ(PointerMode, 0);
    Pass(400, 500, 1);
    EXPECT_EQ(TopLine, 100);
    Pass(770, 300, 1);
    EXPECT_EQ(ScrollbarDrag, 0);
    EXPECT_EQ(TopLine, 100);

    // Five passes on the arrow carry the page over one whole line and leave an offset of -3; the
    // arrow scrolls while the page closes.
    for (int i = 0; i < 5; ++i)
        Pass(770, 560, 1);  // the lower arrow
    EXPECT_EQ(TopLine, 101);
    EXPECT_EQ(SubLineOffset, -3);

    ScriptedMoveWheel(1);
    Pass(400, 300, 0);
    EXPECT_EQ(TopLine, 98);
}

TEST_F(PointerTest, ArrowsStopAtTheEnds)
{
    Owned::TopLine = 0;
    Owned::SubLineOffset = 0;
    for (int i = 0; i < 10; ++i)
        Pass(770, 110, 1);  // the upper arrow
    EXPECT_EQ(TopLine, 0);
    EXPECT_EQ(SubLineOffset, 0);
    Owned::TopLine = 1;
    for (int i = 0; i < 5; ++i)
        Pass(770, 110, 1);
    EXPECT_EQ(TopLine, 0);
    EXPECT_EQ(SubLineOffset, 3);
}

TEST_F(PointerTest, WheelMovesThreeLinesAStepWithinTheBounds)
{
    struct Case {
        int top, steps, expected;
    };
    // A positive step scrolls up by 3 lines. 2 - 3 is held at 0 and 1629 + 3 at 1631; unlike a
    // drag, the wheel keeps the sub-line offset even when it is stopped by an end.
    const Case cases[] = {{100, 1, 97}, {100, -2, 106}, {2, 1, 0}, {1629, -1, 1631}, {100, 0, 100}};
    for (const Case& c : cases) {
        Owned::TopLine = c.top;
        Owned::SubLineOffset = 4;
        ScriptedMoveWheel(c.steps);
        Pass(400, 300, 0);
        EXPECT_EQ(TopLine, c.expected) << c.top << " " << c.steps;
        EXPECT_EQ(SubLineOffset, 4);
        // The pass must take over the counter, or the same step would count again in the next one.
        EXPECT_EQ(WheelPrevious, WheelCounter());
    }
}

TEST_F(PointerTest, ShortPageHoldsStillShowsTheArrowAndDropsTheWheel)
{
    // 21 lines fit on one screen, so the page has no scroll range: the pass forces both position
    // values to 0, and a press on the text starts no drag.
    Owned::LineCount = 21;
    Owned::TopLine = 1;
    Owned::SubLineOffset = 1;
    Owned::ScrollbarGlow = 100;
    Pass(400, 300, 1);
    EXPECT_EQ(PointerMode, 0);
    EXPECT_EQ(IconAt(400, 300), 1);
    EXPECT_EQ(TopLine, 0);
    EXPECT_EQ(SubLineOffset, 0);

    FillFrame(Backdrop);
    Pass(770, 300, 1);
    EXPECT_EQ(ScrollbarDrag, 0);
    EXPECT_EQ(At(770, 130), Backdrop);  // no thumb glow

    // The steps add up to +1. Had they been kept, the long page set below would move from 100 to
    // 97.
    ScriptedMoveWheel(-2);
    Pass(400, 300, 0);
    ScriptedMoveWheel(3);
    Pass(400, 300, 0);
    EXPECT_EQ(TopLine, 0);
    EXPECT_EQ(WheelPrevious, WheelCounter());

    Owned::LineCount = 1664;
    Owned::TopLine = 100;
    Pass(400, 300, 0);
    EXPECT_EQ(TopLine, 100);  // nothing was kept for the long page
}

TEST_F(PointerTest, MusicButtonsQuitAndTheCooldownTick)
{
    Pass(740, 65, 1);  // sound off
    EXPECT_EQ(SoundMuted, 1);
    EXPECT_EQ(ClickCooldown, 14);  // set to 15 by the toggle, ticked in the same pass
    // The held button does nothing while the cooldown is above 0. These 14 passes bring it from 14
    // to 0, so the pass after them is the first that toggles again.
    for (int i = 0; i < 14; ++i)
        Pass(740, 65, 1);
    EXPECT_EQ(SoundMuted, 1);
    Pass(740, 65, 1);
    EXPECT_EQ(SoundMuted, 0);  // held: toggled again 15 passes later

    // Lets the press on the tab act at once instead of waiting out the cooldown left by the sound
    // button.
    Owned::ClickCooldown = 0;
    Pass(370, 20, 1);  // tab 2
    EXPECT_EQ(TuneIndex, 2);
    EXPECT_EQ(ClickCooldown, 14);
    Pass(400, 300, 0);
    EXPECT_EQ(ClickCooldown, 13);

    EXPECT_EQ(QuitRequested, 0);
    Pass(30, 62, 1);
    EXPECT_EQ(QuitRequested, 1);
}

TEST_F(PointerTest, IconFollowsTheModeAtTheAnchor)
{
    struct Case {
        int x, y, button, icon;
    };
    // Mode 0 shows icon 1, mode 2, over a button or the strip, icon 2, and mode 1, over the text,
    // icon 3. Icons 4 and 5 belong to the drag and are checked in PageDragRoundsHalvesToEven.
    const Case cases[] = {{5, 300, 0, 1}, {100, 60, 0, 2}, {770, 300, 0, 2}, {400, 300, 0, 3}};
    for (const Case& c : cases) {
        FillFrame(Backdrop);
        Pass(c.x, c.y, c.button);
        EXPECT_EQ(IconAt(c.x, c.y), c.icon) << c.x << ", " << c.y;
    }
}

TEST_F(PointerTest, IconsStayInsideRowsAndColumnsOneOn)
{
    struct Case {
        int x, y;
    };
    const Case cases[] = {{790, 0}, {0, 590}, {-8, -8}, {799, 599}, {-100, 9000}};
    for (const Case& c : cases) {
        FillFrame(Backdrop);
        Owned::PointerMode = 0;
        // Both routines draw at the same place, so a pixel painted outside the square by either
        // one fails. The fixture has no empty cell, which is why the whole 16 by 16 square is
        // expected, less row 0, column 0 and what lies off the screen.
        DrawPointerIcon(c.x, c.y);
        DrawDragMarker(c.x, c.y);
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                bool covered = x >= 1 && y >= 1 && x >= c.x && x < c.x + 16 && y >= c.y && y < c.y + 16;
                ASSERT_EQ(At(x, y) != Backdrop, covered)
                    << "icon at " << c.x << ", " << c.y << ": pixel " << x << ", " << y;
            }
        }
    }
}

// Whatever the mouse reports, the position stays on the page and nothing overflows.
TEST_F(PointerTest, WildPointerAndWheelKeepThePageInRange)
{
    // The smallest int is written as a difference because 2147483648 does not fit an int, so its
    // negation would have a wider type.
    constexpr int Big = 2147483647, Small = -2147483647 - 1;
    const int far[][2] = {{Big, Big}, {Small, Small}, {Big, Small}, {Small, Big}, {400, 300}};
    auto inRange = [] { return TopLine >= 0 && TopLine <= LineCount - VisibleLines; };
    for (const auto& start : {std::pair{400, 300}, std::pair{770, 300}}) {  // page drag, strip drag
        Pass(start.first, start.second, 1);
        for (const auto& p : far) {
            Pass(p[0], p[1], 1);
            EXPECT_TRUE(inRange()) << TopLine << " at " << p[0] << ", " << p[1];
        }
        // Releases the button, so that the strip drag does not begin inside the page drag.
        Pass(400, 300, 0);
    }
    // Jumps between the two ends of int, where the difference of two counters no longer fits an
    // int.
    for (int w : {Big, Small, 0, Small, Big}) {
        SetWheelCounter(w);
        Pass(Small, Big, 0);
        EXPECT_TRUE(inRange()) << TopLine << " after the wheel counter went to " << w;
    }
}

}  // namespace

// Leaving the intro with the left button: its release is handled by a later present, so the
// first reader pass sees the button down where the pointer is, and the button there acts at once.
TEST(PointerReplay, ButtonThatLeavesTheIntroActsInTheFirstReaderFrame)
{
    // The mouse rests on tune tab 2, entry 16, from the start, and the press that leaves the intro
    // already switches the tune. The cooldown of 14 shows that just one pass has run since.
    const ReplayResult tab = RunReplay(
        "mouse 370 20\nframes 3\nbutton down\nframes 1\n"
        "state TuneIndex ClickCooldown SoundMuted PointerMode ButtonTable[16].Hovered\n");
    EXPECT_EQ(tab.status, 3) << tab.err;
    EXPECT_EQ(tab.out,
              "TuneIndex=2\nClickCooldown=14\nSoundMuted=0\nPointerMode=2\nButtonTable[16].Hovered=1\n");

    const ReplayResult quit = RunReplay(
        "mouse 30 62\nframes 2\nbutton down\nframes 1\nstate QuitRequested FrameCounter\nframes 10\n");
    // The status is 0 when the program quits by itself; the runs that reach the end of their
    // script without a quit give 3.
    EXPECT_EQ(quit.status, 0) << quit.err;
    EXPECT_EQ(quit.out, "QuitRequested=1\nFrameCounter=14\n");

    // Over the first page's text (longer than one screen) the same press starts a page drag.
    const ReplayResult drag = RunReplay(
        "mouse 400 300\nframes 2\nbutton down\nframes 1\nmouse 400 400\nframes 1\n"
        "state PointerMode PointerAnchor.y TopLine\n");
    EXPECT_EQ(drag.status, 3) << drag.err;
    EXPECT_EQ(drag.out, "PointerMode=3\nPointerAnchor.y=300\nTopLine=3\n");
}

TEST(PointerReplay, StateNames)
{
    // One frame in, the buttons still glow at 125: no pointer pass has faded them yet. 1118498 is
    // 0x111122, the outline colour of icon 1.
    const ReplayResult r = RunReplay(
        "frames 1\nstate PointerAnchor.x PointerAnchor.y ScrollbarDrag ScrollbarGlow WheelPrevious "
        "PointerIcons[1][0] PointerIcons[5][255] ButtonTable[19].X ButtonTable[19].Glow "
        "ButtonTable[11].Red ScrollerPos ScrollerOffset ScrollerColour ScrollerNextColour\n");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out,
              "PointerAnchor.x=0\nPointerAnchor.y=0\nScrollbarDrag=0\nScrollbarGlow=0\nWheelPrevious=0\n"
              "PointerIcons[1][0]=1118498\nPointerIcons[5][255]=0\nButtonTable[19].X=351\n"
              "ButtonTable[19].Glow=125\nButtonTable[11].Red=255\nScrollerPos=0\nScrollerOffset=0\n"
              "ScrollerColour=1\nScrollerNextColour=1\n");
    // One index past the 21 buttons, a field that does not exist, and one cell past the last, 255:
    // each must be refused with status 2.
    for (const char* bad : {"ButtonTable[22].X", "ButtonTable[1].Colour", "PointerIcons[1][256]"}) {
        const ReplayResult b = RunReplay(std::string("frames 1\nstate ") + bad + "\n");
        EXPECT_EQ(b.status, 2) << bad;
    }
}
