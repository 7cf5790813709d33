// tests/turn_test.cpp -- the magazine as turns of a host's loop: one frame a turn, the change-over's and
// the reader's waits kept on the clock, and the same calls and first reader frame as the loops give
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "music/music.h"
#include "platform/scripted/scripted.h"
#include "shell/shell.h"
#include "shell/state.h"

namespace {

// The turns run in a child process (start-up and the end belong to the whole program); a failed check
// ends the child with 1 and says what failed.
void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::fflush(stderr);
        _exit(1);
    }
}

// One turn; says whether it presented a frame and which player calls it made, clock times dropped.
struct Turn {
    bool presented;
    std::vector<std::string> calls;
};

Turn TakeTurn()
{
    const int before = ScriptedPresentedFrames();
    MagazineTurn();
    Turn t{ScriptedPresentedFrames() != before, {}};
    for (const std::string& c : ScriptedTakeCalls())
        t.calls.push_back(c.substr(c.find(' ') + 1));
    return t;
}

struct LeaveCase {
    const char* name;
    void (*leave)();  // what the intro's last frame is followed by
    int quitAfterFirstFrame;
};

void PressEscape()
{
    ScriptedSetKey(Key::Escape, true);
}

void ClickQuit()
{
    ScriptedSetPointer(38, 67);  // the quit button
    ScriptedSetLeftButton(1);
}

void RunTurns(const LeaveCase& c)
{
    ScriptedSetTuneNamer(TuneOfImage);
    StartUp();
    ScriptedTakeCalls();
    for (int i = 0; i < 3; ++i)
        Check(TakeTurn().presented, "an intro turn presents a frame");
    c.leave();
    Turn t = TakeTurn();
    Check(!t.presented && t.calls == std::vector<std::string>{"sid stop"}, "the intro's end stops its tune");
    Check(!TakeTurn().presented, "the next turn, at once, waits");
    SleepMilliseconds(49);
    t = TakeTurn();
    Check(!t.presented && t.calls.empty(), "49 ms later the change-over still waits");
    SleepMilliseconds(1);
    t = TakeTurn();
    Check(t.presented && t.calls == std::vector<std::string>{"xm stop", "xm play 1"},
          "50 ms after the stop tune 1 starts and the first reader frame is shown");
    Check(FrameCounter == 14, "one reader frame");
    Check(QuitRequested == c.quitAfterFirstFrame, "the button that left the intro acts in the first frame");
    if (QuitRequested != 0)
        TakeTurn();  // its exit test ends the program
    Check(!TakeTurn().presented, "the reader's 1 ms is kept");
    SleepMilliseconds(1);
    Check(TakeTurn().presented && FrameCounter == 28, "after 1 ms the next reader frame");
    // Escape held from the intro needs a new press.
    ScriptedSetKey(Key::Escape, false);
    ScriptedSetKey(Key::Escape, true);
    SleepMilliseconds(1);
    TakeTurn();
    Check(false, "a new press of Escape ends the program");
}

TEST(Turns, KeepTheLoopsOrderAndWaitsAndEndWithZero)
{
    const LeaveCase cases[] = {
        {"Escape", PressEscape, 0},
        {"the left button on the quit button", ClickQuit, 1},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(RunTurns(c), testing::ExitedWithCode(0), "");
    }
}

}  // namespace
