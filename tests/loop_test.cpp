// tests/loop_test.cpp -- the loops' exit tests, the change-over and the ending, through the replay tool
#include <gtest/gtest.h>

#include <string>

#include "tests/replay_run.h"

namespace {

struct ExitCase {
    const char* name;
    const char* input;  // given after three intro frames
    const char* expected;
};

TEST(Loops, IntroEndsOnAFreshEscapePressOrTheLeftButton)
{
    const ExitCase cases[] = {
        {"escape pressed", "key down escape\n", "FrameCounter=28\n"},
        {"left button", "button down\n", "FrameCounter=28\n"},
        {"escape tapped between queries", "key down escape\nkey up escape\n", "FrameCounter=0\n"},
        {"an arrow key", "key down up\n", "FrameCounter=0\n"},
    };
    for (const ExitCase& c : cases) {
        const ReplayResult r =
            RunReplay(std::string("frames 3\n") + c.input + "frames 2\nstate FrameCounter\n");
        EXPECT_EQ(r.status, 3) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, c.expected) << c.name;
    }
}

TEST(Loops, EscapeHeldIntoTheReaderNeedsANewPressThenEndsWithZero)
{
    const ReplayResult r = RunReplay(
        "frames 2\n"
        "key down escape\n"
        "frames 5\n"
        "state FrameCounter\n"
        "key up escape\n"
        "frames 1\n"
        "key down escape\n"
        "frames 1\n"
        "state FrameCounter\n"  // never reached: the reader's next exit test ends the program
        "frames 10\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "FrameCounter=70\n");
}

TEST(Loops, AButtonUnderTheClickThatLeftTheIntroActsInTheFirstReaderFrame)
{
    // The quit button (28..49, 60..74): its frame is still shown, then the program ends with 0.
    const ReplayResult r = RunReplay(
        "frames 2\n"
        "mouse 38 67\n"
        "button down\n"
        "frames 1\n"
        "state FrameCounter QuitRequested\n"
        "frames 5\n"
        "state FrameCounter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "FrameCounter=14\nQuitRequested=1\n");
}

TEST(Loops, TheIntroTuneGivesWayToTuneOneFiftyMillisecondsLater)
{
    const ReplayResult r = RunReplay(
        "calls\n"
        "frames 3\n"
        "calls\n"
        "key down escape\n"
        "frames 1\n"
        "calls\n");
    EXPECT_EQ(r.status, 3) << r.err;
    // Start-up sleeps 5 ms twice before the tune starts; three frames are 50 ms.
    EXPECT_EQ(r.out,
              "10 sid start 2\n"
              "10 sid resume\n"
              "60 sid stop\n"
              "110 xm stop\n"
              "110 xm play 1\n");
}

TEST(Loops, NoScreenEndsWithMinusOneBeforeAnyFrame)
{
    const ReplayResult r = RunReplay("open fails\nframes 1\ncalls\n");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
}

}  // namespace
