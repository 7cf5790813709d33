// tests/platform_scripted_test.cpp -- the scripted backend's keys, clock, pointer and player calls
#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted/scripted.h"

namespace {

// Checks the scripted platform that other tests rely on: keys, clock, screen, pointer, wheel and
// the record of player calls. Scripted calls set the input or move time, and the ordinary platform
// functions are then asked what the program would see. A key query answers 0x8000 while the key is
// down, plus 1 if it was pressed since the last query, and asking uses that bit up. ScriptedReset
// comes first in the tests because this state is shared.
struct KeyStep {
    enum { Down, Up, Query } what;
    int expected = 0;  // for queries
};

struct KeyCase {
    const char* name;
    std::vector<KeyStep> steps;
};

TEST(ScriptedKeys, QueriesGiveTheTwoBits)
{
    using S = KeyStep;
    const KeyCase cases[] = {
        {"held", {{S::Down}, {S::Query, 0x8001}, {S::Query, 0x8000}, {S::Query, 0x8000}}},
        {"released", {{S::Down}, {S::Query, 0x8001}, {S::Up}, {S::Query, 0}}},
        {"tapped between queries", {{S::Query, 0}, {S::Down}, {S::Up}, {S::Query, 0x0001}, {S::Query, 0}}},
        {"pressed again", {{S::Down}, {S::Query, 0x8001}, {S::Up}, {S::Down}, {S::Query, 0x8001}}},
        {"repeated down is no new press", {{S::Down}, {S::Query, 0x8001}, {S::Down}, {S::Query, 0x8000}}},
        {"never touched", {{S::Query, 0}, {S::Up}, {S::Query, 0}}},
    };
    for (const KeyCase& c : cases) {
        // Some cases end with the key down or with its press already used up, and the reset clears
        // both.
        ScriptedReset();
        int i = 0;
        for (const KeyStep& s : c.steps) {
            ++i;
            if (s.what == S::Down)
                ScriptedSetKey(Key::Escape, true);
            else if (s.what == S::Up)
                ScriptedSetKey(Key::Escape, false);
            else
                EXPECT_EQ(QueryKey(Key::Escape), s.expected) << c.name << ", step " << i;
        }
    }
}

TEST(ScriptedKeys, EachKeyKeepsItsOwnPressedBit)
{
    ScriptedReset();
    ScriptedSetKey(Key::J, true);
    ScriptedSetKey(Key::V, true);
    EXPECT_EQ(QueryKey(Key::J), 0x8001);
    EXPECT_EQ(QueryKey(Key::Q), 0);
    // V still has its pressed bit after the queries of J and Q, so a query spends only its own
    // key's press.
    EXPECT_EQ(QueryKey(Key::V), 0x8001);
    EXPECT_EQ(QueryKey(Key::J), 0x8000);
}

TEST(ScriptedClock, FramesAndSleepsAddUpExactly)
{
    // Static, because 800 * 600 pixels of four bytes are 1,920,000 bytes, a lot for a stack.
    static std::uint32_t frame[800 * 600];
    ScriptedReset();
    ScriptedSetClock(2.5);
    EXPECT_EQ(ClockSeconds(), 2.5);
    for (int i = 0; i < 60; ++i)
        PresentFrame(frame);
    // An exact comparison: adding 1.0 / 60 sixty times could miss a full second by a rounding
    // error.
    EXPECT_EQ(ClockSeconds(), 3.5);
    SleepMilliseconds(250);
    EXPECT_EQ(ClockSeconds(), 3.75);
    PresentFrame(frame);
    EXPECT_DOUBLE_EQ(ClockSeconds(), 3.75 + 1.0 / 60);
    EXPECT_EQ(ScriptedPresentedFrames(), 61);

    const TimeOfDay noon = LocalTimeOfDay();
    EXPECT_EQ(noon.hour * 10000 + noon.minute * 100 + noon.second, 120000);
    ScriptedSetTimeOfDay(23, 59, 58);
    EXPECT_EQ(LocalTimeOfDay().second, 58);
}

TEST(ScriptedWindow, KeepsTheLastFrameAndClampsThePointer)
{
    static std::uint32_t frame[800 * 600];
    ScriptedReset();
    frame[0] = 0x123456;
    frame[800 * 600 - 1] = 0xABCDEF;
    PresentFrame(frame);
    // Changing the caller's array after the call shows that the backend kept a copy and not the
    // pointer.
    frame[0] = 0;
    EXPECT_EQ(ScriptedLastFrame()[0], 0x123456u);
    EXPECT_EQ(ScriptedLastFrame()[800 * 600 - 1], 0xABCDEFu);

    ScriptedSetPointer(-5, 700);
    EXPECT_EQ(PointerX(), 0);
    EXPECT_EQ(PointerY(), 599);
    ScriptedSetPointer(900, 12);
    EXPECT_EQ(PointerX(), 799);
    EXPECT_EQ(PointerY(), 12);

    SetWheelStep(3);
    SetWheelCounter(10);
    ScriptedMoveWheel(-2);
    // Two notches back at 3 a notch: 10 - 6 = 4.
    EXPECT_EQ(WheelCounter(), 4);
    // A counter turned past its range wraps as the window's own counter would, never overflowing.
    SetWheelCounter(2147483647 - 2);
    ScriptedMoveWheel(1);
    // 2147483645 + 3 is one past the largest int and comes round to the smallest.
    EXPECT_EQ(WheelCounter(), -2147483647 - 1);
    ScriptedMoveWheel(2147483647);
    // The product 2147483647 * 3 leaves 2147483645 modulo 2^32, and the smallest int plus that is
    // -3.
    EXPECT_EQ(WheelCounter(), -3);

    ScriptedSetOpenFails(true);
    EXPECT_EQ(OpenScreen("THE QUORVANE", 800, 600), 0);
    // The reset also takes back the forced failure, so the same call now succeeds.
    ScriptedReset();
    EXPECT_NE(OpenScreen("THE QUORVANE", 800, 600), 0);
}

// Stand-ins for tune images: the backend never looks inside them.
const unsigned char SidImage[4] = {'P', 'S', 'I', 'D'};
const unsigned char XmImages[2][4] = {{'E', 'x', 't', '1'}, {'E', 'x', 't', '2'}};

int NameStandIn(const unsigned char* image)
{
    // Compares addresses, not bytes, so only the first image gets tune 3.
    return image == XmImages[0] ? 3 : 0;
}

TEST(ScriptedPlayers, CallsAreRecordedWithTheClockAndTheTuneTheNamerGives)
{
    ScriptedReset();
    ScriptedSetTuneNamer(NameStandIn);
    SidStart(SidImage, 4, 2);
    SidResume();
    SleepMilliseconds(40);
    SidStop();
    XmPlay(nullptr, 0, XmSourceMemory);
    XmPlay(XmImages[0], 4, XmSourceMemory);
    XmPlay(XmImages[1], 4, XmSourceMemory);
    ScriptedSetTuneNamer(nullptr);
    XmPlay(XmImages[0], 4, XmSourceMemory);
    // Each entry starts with the clock in milliseconds. Playing a null image is recorded as a
    // stop, and a tune is 0 when the namer doesn't know it or no namer is set.
    const std::vector<std::string> expected = {"0 sid start 2", "0 sid resume", "40 sid stop", "40 xm stop",
                                               "40 xm play 3",  "40 xm play 0", "40 xm play 0"};
    EXPECT_EQ(ScriptedTakeCalls(), expected);
    // Taking the calls empties the record, so a second take finds nothing.
    EXPECT_TRUE(ScriptedTakeCalls().empty());
}

}  // namespace
