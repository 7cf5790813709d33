// tests/navigation_test.cpp -- the thumb, the scroll and speed keys, and the blinds of a page change
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scripted/scripted.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "shell/frame.h"
#include "tests/owned_state.h"

namespace {

// Drives the reader's key handling, scroll thumb and page-change blinds one frame at a time. The
// tests write a starting state through Owned::, call HandleScrollKeys, DrawScrollThumb or
// StepPageTransition, and read the result back through the read-only views or out of WorkBuffer.
// For pixel checks the buffer is first filled with one grey, so a pixel that differs from it was
// drawn by the call under test. Scripted keys stay down until they are released or reset, so
// repeated calls of the handler stand for a key held over several frames.
constexpr Pixel Untouched = 0x808080;

class Navigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedReset();
        Owned::LineCount = 100;
        Owned::TopLine = 10;
        Owned::SubLineOffset = 0;
        Owned::PageTransition = PageIdle;
        Owned::PageCover = 0;
        Owned::ScrollerSpeed = -1;
        Owned::ScrollerKeyLatch = 0;
        Owned::PageKeyFrames = 0;
        Owned::CurrentSection = Owned::ShownSection = 1;
    }
    void TearDown() override
    {
        // Lets go of keys a test left held, so a later test in the same program doesn't find them
        // down.
        ScriptedReset();
    }

    static void Fill()
    {
        for (Pixel& p : WorkBuffer)
            p = Untouched;
    }
    static Pixel At(int x, int y)
    {
        return WorkBuffer[x + ScreenWidth * y];
    }

    // Rows of column x that a step changed.
    static std::vector<int> ChangedRows(int x)
    {
        std::vector<int> rows;
        for (int r = 0; r < ScreenHeight; ++r)
            if (At(x, r) != Untouched)
                rows.push_back(r);
        return rows;
    }
};

TEST_F(Navigation, ThumbOffsetsOnA48LinePage)
{
    const int expected[] = {0, 26, 53, 79, 105, 131, 158, 184, 210, 236, 263, 289, 315, 341, 368, 394};
    Owned::LineCount = 48;
    for (int top = 0; top <= 15; ++top) {
        Owned::TopLine = top;
        EXPECT_EQ(ThumbOffset(), expected[top]) << "TopLine " << top;
        Fill();
        DrawScrollThumb();
        const std::vector<int> rows = ChangedRows(770);
        // An assertion that stops the test, because front() and back() below need a list that
        // isn't empty.
        ASSERT_EQ(rows.size(), 31u);
        EXPECT_EQ(rows.front(), 126 + expected[top]);
        EXPECT_EQ(rows.back(), 156 + expected[top]);
    }
    // Exact halves go to the even row: 98.5 and 295.5.
    struct Tie {
        int count, top, offset;
    };
    for (const Tie& t : {Tie{37, 1, 98}, Tie{37, 3, 296}, Tie{41, 2, 98}, Tie{41, 6, 296}}) {
        Owned::LineCount = t.count;
        Owned::TopLine = t.top;
        EXPECT_EQ(ThumbOffset(), t.offset) << t.count << " lines, TopLine " << t.top;
    }
}

TEST_F(Navigation, ThumbIsFourteenByThirtyOneAndBlended)
{
    Owned::LineCount = 34;
    for (int top : {0, 1}) {
        Owned::TopLine = top;
        Fill();
        DrawScrollThumb();
        const int y = top == 0 ? 126 : 520;
        // The blend goes a little over a quarter of the way from the grey 128 to each channel: up
        // to 161 for red's 250, down to 120 for the two 100s.
        EXPECT_EQ(At(765, y), Pixel(161 << 16 | 120 << 8 | 120)) << "(250, 100, 100) at alpha 70 over grey";
        EXPECT_EQ(At(778, y + 30), At(765, y));
        EXPECT_EQ(At(764, y), Untouched);
        EXPECT_EQ(At(779, y), Untouched);
        EXPECT_EQ(At(770, y - 1), Untouched);
        EXPECT_EQ(At(770, y + 31), Untouched);
    }
    // At 33 lines the last TopLine is 0, so there is nothing to scroll and the ratio would have a
    // zero divisor.
    for (int count : {33, 20, 0}) {
        Owned::LineCount = count;
        Owned::TopLine = 0;
        Fill();
        DrawScrollThumb();
        EXPECT_TRUE(ChangedRows(770).empty()) << "no thumb on a page of " << count << " lines";
    }
    // A position off the page must not take the unclipped blend off the frame.
    Owned::LineCount = 34;
    for (int top : {2, 100000, -5}) {
        Owned::TopLine = top;
        DrawScrollThumb();
    }
}

TEST_F(Navigation, HeldKeysMoveThreePixelsAndALineEveryFourFrames)
{
    struct Step {
        int top, sub;
    };
    ScriptedSetKey(Key::Down, true);
    const Step down[] = {{10, -3}, {10, -6}, {10, -9},  {10, -12}, {11, -3},
                         {11, -6}, {11, -9}, {11, -12}, {12, -3}};
    for (const Step& s : down) {
        HandleScrollKeys();
        ASSERT_EQ(TopLine, s.top);
        ASSERT_EQ(SubLineOffset, s.sub);
    }
    ScriptedSetKey(Key::Down, false);
    ScriptedSetKey(Key::Up, true);
    const Step up[] = {{12, 0}, {12, 3}, {12, 6}, {12, 9}, {12, 12}, {11, 3}, {11, 6}};
    for (const Step& s : up) {
        HandleScrollKeys();
        ASSERT_EQ(TopLine, s.top);
        ASSERT_EQ(SubLineOffset, s.sub);
    }
}

TEST_F(Navigation, KeysHoldAtBothEndsAndWhenBothAreDown)
{
    struct Case {
        Key key;
        int top, sub;
    };
    const Case cases[] = {{Key::Up, 0, 5}, {Key::Up, 0, -4}, {Key::Down, 67, -7}, {Key::Down, 67, 2}};
    for (const Case& c : cases) {
        ScriptedReset();
        Owned::TopLine = c.top;
        Owned::SubLineOffset = c.sub;
        ScriptedSetKey(c.key, true);
        // Twenty frames would be five lines of travel, so a slow drift would show as well as a
        // jump.
        for (int f = 0; f < 20; ++f)
            HandleScrollKeys();
        EXPECT_EQ(TopLine, c.top);
        EXPECT_EQ(SubLineOffset, c.sub);
    }
    ScriptedReset();
    Owned::TopLine = 30;
    Owned::SubLineOffset = 1;
    ScriptedSetKey(Key::Up, true);
    ScriptedSetKey(Key::Down, true);
    for (int f = 0; f < 20; ++f) {
        HandleScrollKeys();
        ASSERT_EQ(TopLine, 30);
        ASSERT_EQ(SubLineOffset, 1);
    }
}

TEST_F(Navigation, UpAndDownRestDuringAPageChange)
{
    ScriptedSetKey(Key::Down, true);
    ScriptedSetKey(Key::Right, true);
    // Right stays down through both states. The first call raises the speed from -1 to 0 and the
    // latch stops the second from raising it again, hence one step and not two.
    for (int state : {PageClosing, PageOpening}) {
        Owned::PageTransition = state;
        HandleScrollKeys();
        EXPECT_EQ(TopLine, 10);
        EXPECT_EQ(SubLineOffset, 0);
    }
    EXPECT_EQ(ScrollerSpeed, 0) << "the speed keys work during a change";
}

TEST_F(Navigation, SpeedStepsOncePerPressWithinFive)
{
    ScriptedSetKey(Key::Left, true);
    for (int f = 0; f < 10; ++f)
        HandleScrollKeys();
    // Ten frames of one press take a single step, from -1 to -2. The latch then holds 1 for Left
    // until a frame finds the key up.
    EXPECT_EQ(ScrollerSpeed, -2);
    EXPECT_EQ(ScrollerKeyLatch, 1);
    ScriptedSetKey(Key::Left, false);
    HandleScrollKeys();
    EXPECT_EQ(ScrollerKeyLatch, 0);
    for (int press = 0; press < 6; ++press) {
        ScriptedSetKey(Key::Left, true);
        HandleScrollKeys();
        HandleScrollKeys();
        ScriptedSetKey(Key::Left, false);
        HandleScrollKeys();
    }
    // The first three presses reach -5 and the other three are held there by the clamp.
    EXPECT_EQ(ScrollerSpeed, -5);
    for (int press = 0; press < 12; ++press) {
        ScriptedSetKey(Key::Right, true);
        HandleScrollKeys();
        // Press 0 leaves -5 for -4 and press 9 reaches 5, where the last two stay. The second call
        // with the key still down must add nothing.
        EXPECT_EQ(ScrollerSpeed, std::min(-4 + press, 5));
        HandleScrollKeys();
        ScriptedSetKey(Key::Right, false);
        HandleScrollKeys();
    }
    // Going straight from one key to the other steps at once.
    ScriptedSetKey(Key::Right, true);
    // The speed is already 5, so this press changes only the latch. Left then steps to 4 though no
    // frame passed with both keys up, because the latch remembers which key was last taken.
    HandleScrollKeys();
    ScriptedSetKey(Key::Right, false);
    ScriptedSetKey(Key::Left, true);
    HandleScrollKeys();
    EXPECT_EQ(ScrollerSpeed, 4);
}

TEST_F(Navigation, BothSpeedKeysStepDownAndUpEveryFrame)
{
    struct Case {
        int start, after;
    };
    // At the limits the clamp shows both steps: -5 down stays -5, then up gives -4.
    const Case cases[] = {{-5, -4}, {5, 5}, {0, 0}};
    for (const Case& c : cases) {
        ScriptedReset();
        Owned::ScrollerSpeed = c.start;
        Owned::ScrollerKeyLatch = 0;
        ScriptedSetKey(Key::Left, true);
        ScriptedSetKey(Key::Right, true);
        // Left is handled first and sets the latch to its own value, which frees Right to step in
        // the same frame and leave 2 behind. That frees Left again on the next frame, so the pair
        // repeats: 0 goes to -1 and back to 0, and 5 goes to 4 and back to 5.
        for (int f = 0; f < 5; ++f) {
            HandleScrollKeys();
            ASSERT_EQ(ScrollerSpeed, c.after) << "from " << c.start << " frame " << f;
            ASSERT_EQ(ScrollerKeyLatch, 2);
        }
    }
    // Right held alone after both: the latch keeps it from stepping again.
    ScriptedSetKey(Key::Left, false);
    Owned::ScrollerSpeed = 0;
    HandleScrollKeys();
    HandleScrollKeys();
    EXPECT_EQ(ScrollerSpeed, 0);
}

TEST_F(Navigation, PageKeysMoveAPageOrToAnEndWithinTheBounds)
{
    // A page of 100 lines: TopLine runs over 0..67. A page keeps the offset unless it stops at an
    // end, which squares the text as Home and End do.
    struct Case {
        const char* name;
        std::vector<Key> keys;
        int lines, transition, top, sub, wantTop, wantSub;
    };
    const Case cases[] = {
        {"page down", {Key::PageDown}, 100, PageIdle, 10, 5, 42, 5},
        {"space", {Key::Space}, 100, PageIdle, 1, 1, 33, 1},
        {"page up", {Key::PageUp}, 100, PageIdle, 40, -3, 8, -3},
        {"shift+space", {Key::Shift, Key::Space}, 100, PageIdle, 40, -3, 8, -3},
        {"page up to the top", {Key::PageUp}, 100, PageIdle, 20, 5, 0, 0},
        {"page down to the end", {Key::PageDown}, 100, PageIdle, 50, 4, 67, 0},
        {"page down at the end", {Key::PageDown}, 100, PageIdle, 67, 0, 67, 0},
        {"page up at the top", {Key::PageUp}, 100, PageIdle, 0, 0, 0, 0},
        {"home", {Key::Home}, 100, PageIdle, 50, -7, 0, 0},
        {"end", {Key::End}, 100, PageIdle, 1, 1, 67, 0},
        {"end of a 34-line page", {Key::End}, 34, PageIdle, 0, 0, 1, 0},
        {"short page, page down", {Key::PageDown}, 30, PageIdle, 0, 0, 0, 0},
        {"short page, end", {Key::End}, 30, PageIdle, 0, 0, 0, 0},
        {"empty page, space", {Key::Space}, 0, PageIdle, 0, 0, 0, 0},
        {"closing, page down", {Key::PageDown}, 100, PageClosing, 10, 5, 10, 5},
        {"opening, end", {Key::End}, 100, PageOpening, 1, 1, 1, 1},
        {"opening, home", {Key::Home}, 100, PageOpening, 30, 1, 30, 1},
    };
    for (const Case& c : cases) {
        ScriptedReset();
        Owned::LineCount = c.lines;
        Owned::PageTransition = c.transition;
        Owned::TopLine = c.top;
        Owned::SubLineOffset = c.sub;
        // The hold counter must start from 0 in each case, or the key could be taken for one held
        // since the case before.
        Owned::PageKeyFrames = 0;
        for (Key k : c.keys)
            ScriptedSetKey(k, true);
        HandleScrollKeys();
        EXPECT_EQ(TopLine, c.wantTop) << c.name;
        EXPECT_EQ(SubLineOffset, c.wantSub) << c.name;
    }
}

TEST_F(Navigation, AHeldPageKeyRepeatsAfterHalfASecondAndAPressDuringAChangeIsSpent)
{
    Owned::LineCount = 1000;
    Owned::TopLine = 0;
    ScriptedSetKey(Key::PageDown, true);
    std::vector<int> moved;
    for (int f = 0; f < 50; ++f) {
        const int before = TopLine;
        HandleScrollKeys();
        if (TopLine != before)
            moved.push_back(f);
    }
    EXPECT_EQ(moved, (std::vector<int>{0, 30, 34, 38, 42, 46}));
    ScriptedSetKey(Key::PageDown, false);
    // Pressed and released while the blinds run: nothing when the page stands again.
    const int top = TopLine;
    Owned::PageTransition = PageOpening;
    ScriptedSetKey(Key::End, true);
    ScriptedSetKey(Key::End, false);
    HandleScrollKeys();
    Owned::PageTransition = PageIdle;
    HandleScrollKeys();
    EXPECT_EQ(TopLine, top);
}

class Blinds : public Navigation {
protected:
    void SetUp() override
    {
        // The base goes first, since it sets PageTransition, PageCover and the scroll position
        // that are given new values below.
        Navigation::SetUp();
        for (auto& row : Owned::SectionText)
            row[2] = row[3] = std::string_view();
        // Section 2 is the one to switch to. Its end mark at index 40 makes the new LineCount 40,
        // which differs from the 100 set by the base, so the load can be seen.
        Owned::SectionText[1][2] = "new";
        Owned::SectionText[40][2] = "<END>";
        Owned::CurrentSection = 2;
        Owned::ShownSection = 3;
        Owned::PageTransition = PageClosing;
        Owned::PageCover = 1;
        // Values other than the 1 and 1 that a new page starts with, so the switch has to write
        // both.
        Owned::TopLine = 7;
        Owned::SubLineOffset = -5;
    }
    // Rows of the area a step blacked out, checked over the whole width.
    static std::vector<int> Step()
    {
        Fill();
        StepPageTransition();
        std::vector<int> rows;
        for (int r = 0; r < ScreenHeight; ++r) {
            // The pixel at the left edge decides what the whole row should be; the loop then
            // checks that the black runs from edge to edge and no further.
            const bool black = At(ViewLeft, r) == 0;
            for (int x = 0; x < ScreenWidth; ++x) {
                const bool inside = x >= ViewLeft && x <= ViewLeft + ViewWidth;
                if (At(x, r) != (black && inside ? 0u : Untouched)) {
                    // ADD_FAILURE is used because the ASSERT macros can't return from a function
                    // with a result. The empty list then fails the caller's checks as well.
                    ADD_FAILURE() << "pixel " << x << "," << r << " of a blinds row";
                    return {};
                }
            }
            if (black)
                rows.push_back(r);
        }
        return rows;
    }
};

TEST_F(Blinds, CloseFor49FramesSwitchOpenFor49)
{
    int frame = 0;
    for (; frame < 49; ++frame) {
        ASSERT_EQ(PageTransition, PageClosing);
        ASSERT_EQ(ShownSection, 3) << "frame " << frame;
        // The cover grows by 8 a frame from 1 and is 385 on the last closing frame. Each edge owns
        // cover / 2 + 1 rows: one at cover 1, and 193 at 385, which makes 386 rows.
        const int cover = 1 + 8 * frame;
        const std::vector<int> rows = Step();
        ASSERT_EQ(rows.size(), 2u * (cover / 2 + 1)) << "cover " << cover;
        EXPECT_EQ(rows.front(), 169);
        EXPECT_EQ(rows.back(), 556);
    }
    EXPECT_EQ(PageTransition, PageOpening);
    // The next step up would be 393, but opening starts from 386, the cover at which the two sets
    // of blinds fill the area. The text is switched in the same step that ends the closing.
    EXPECT_EQ(PageCover, 386);
    EXPECT_EQ(ShownSection, 2);
    EXPECT_EQ(LineCount, 40);
    EXPECT_EQ(PageLines[1], "new");
    EXPECT_EQ(TopLine, 1);
    EXPECT_EQ(SubLineOffset, 1);

    // Full cover: every row from 169 to 556.
    std::vector<int> rows = Step();
    ASSERT_EQ(rows.size(), 388u);
    EXPECT_EQ(rows.front(), 169);
    EXPECT_EQ(rows.back(), 556);
    for (frame = 1; frame < 49; ++frame) {
        ASSERT_EQ(PageTransition, PageOpening) << "frame " << frame;
        const int cover = 386 - 8 * frame;
        rows = Step();
        ASSERT_EQ(rows.size(), 2u * (cover / 2 + 1)) << "cover " << cover;
    }
    EXPECT_EQ(rows.size(), 4u) << "the last blinds are at 2";
    EXPECT_EQ(rows, (std::vector<int>{169, 171, 554, 556}));
    EXPECT_EQ(PageTransition, PageIdle);
    EXPECT_EQ(ShownSection, 2);
}

TEST_F(Blinds, InterleaveFromBothEdges)
{
    Owned::PageTransition = PageOpening;
    Owned::PageCover = 1;
    std::vector<int> rows = Step();
    EXPECT_EQ(rows, (std::vector<int>{169, 556}));
    EXPECT_EQ(PageTransition, PageIdle);
    // The rows are drawn with the old cover and 8 is taken off afterwards. Going from 1 to -7 ends
    // the change, while going from 9 to 1 leaves one more frame to draw.
    EXPECT_EQ(PageCover, -7);
    Owned::PageTransition = PageOpening;
    Owned::PageCover = 9;
    // Cover 9 gives 9 / 2 + 1 = 5 rows an edge, two apart. The upper set takes odd rows and the
    // lower set even ones, so they pass between each other as they grow.
    EXPECT_EQ(Step(), (std::vector<int>{169, 171, 173, 175, 177, 548, 550, 552, 554, 556}));
    EXPECT_EQ(PageTransition, PageOpening);
    EXPECT_EQ(PageCover, 1);
    // Odd depths must not reach outside the frame, nor outside the rows the blinds own.
    for (int cover : {388, 5000, -5000, 1 << 30}) {
        Owned::PageTransition = PageOpening;
        Owned::PageCover = cover;
        rows = Step();
        // Drawing nothing is also accepted, and an empty list has no front or back to read.
        if (!rows.empty()) {
            EXPECT_GE(rows.front(), 169) << "cover " << cover;
            EXPECT_LE(rows.back(), 556) << "cover " << cover;
        }
    }
}

}  // namespace
