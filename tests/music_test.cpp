// tests/music_test.cpp -- the music buttons' state changes and the player calls they make
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/issue.h"
#include "music/music.h"
#include "platform/scripted/scripted.h"
#include "shell/shell.h"
#include "tests/owned_state.h"

namespace {

// The calls since the last take, without their times.
std::vector<std::string> Calls()
{
    std::vector<std::string> calls = ScriptedTakeCalls();
    for (std::string& c : calls)
        c = c.substr(c.find(' ') + 1);
    return calls;
}

int CallTime(const std::string& call)
{
    // Expects an entry with its time still in front, straight from ScriptedTakeCalls; stoi throws
    // on one that Calls has stripped.
    return std::stoi(call.substr(0, call.find(' ')));
}

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedReset();
        ScriptedSetTuneNamer(TuneOfImage);
        TakeTuneImageSizes();
    }
    // The music state is global and outlives the fixture, so tune 1, sound on and no cooldown are
    // put back for whatever test runs next.
    void TearDown() override
    {
        Owned::TuneIndex = 1;
        Owned::SoundMuted = 0;
        Owned::ClickCooldown = 0;
        ScriptedTakeCalls();
    }
};

using CallList = std::vector<std::string>;
const std::string Stop = "xm stop";
std::string Play(int n)
{
    return "xm play " + std::to_string(n);
}

// A reader frame: the button held this frame ("S" sound, "1".."4" a tab, "." none), then the tick.
struct ButtonCase {
    const char* what;
    // The state before the first frame; the three After fields are compared once the last frame
    // has ticked.
    int tune, muted, cooldown;
    std::string frames;  // one character per frame
    CallList calls;
    int tuneAfter, mutedAfter, cooldownAfter;
};

std::string Held(char button, int frames)
{
    return std::string(std::size_t(frames), button);
}

// An accepted click sets the cooldown to 15 and the tick of the same frame makes it 14, so the
// next click counts 15 frames later. Sound held for 31 frames therefore acts in frames 1, 16 and
// 31. Choosing another tab also turns the sound on; the current tab does nothing and starts no
// cooldown.
TEST_F(MusicTest, ButtonsFollowTheStateTable)
{
    const ButtonCase cases[] = {
        {"sound off", 1, 0, 0, "S", {Stop}, 1, 1, 14},
        {"sound on restarts the tune", 3, 1, 0, "S", {Stop, Play(3)}, 3, 0, 14},
        {"mute and unmute: a new start", 2, 0, 0, "S" + Held('.', 14) + "S", {Stop, Stop, Play(2)}, 2, 0, 14},
        {"sound held toggles every 15 frames", 1, 0, 0, Held('S', 31),
         {Stop, Stop, Play(1), Stop}, 1, 1, 14},
        {"sound held 30 frames", 1, 0, 0, Held('S', 30), {Stop, Stop, Play(1)}, 1, 0, 0},
        {"sound during the cooldown", 1, 0, 3, "S", {}, 1, 0, 2},
        {"another tab", 1, 0, 0, "3", {Stop, Play(3)}, 3, 0, 14},
        {"another tab while muted", 1, 1, 0, "4", {Stop, Play(4)}, 4, 0, 14},
        {"the current tab while muted", 2, 1, 0, Held('2', 20), {}, 2, 1, 0},
        {"the current tab", 2, 0, 0, "2", {}, 2, 0, 0},
        {"a tab during the cooldown", 1, 1, 1, "2", {}, 1, 1, 0},
        {"a tab held", 1, 0, 0, Held('2', 40), {Stop, Play(2)}, 2, 0, 0},
        {"a second tab too soon", 1, 0, 0, "2" + Held('3', 14), {Stop, Play(2)}, 2, 0, 0},
        {"a second tab after 15 frames", 1, 0, 0, "2" + Held('3', 15),
         {Stop, Play(2), Stop, Play(3)}, 3, 0, 14},
        {"sound, then a tab too soon", 1, 0, 0, "S" + Held('2', 14), {Stop}, 1, 1, 0},
        {"sound, then a tab in time", 1, 0, 0, "S" + Held('2', 15), {Stop, Stop, Play(2)}, 2, 0, 14},
        {"cooldown runs out and stays", 1, 0, 2, Held('.', 5), {}, 1, 0, 0},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.what);
        Owned::TuneIndex = c.tune, Owned::SoundMuted = c.muted, Owned::ClickCooldown = c.cooldown;
        // Empties the log, so the comparison below sees this case's calls alone.
        ScriptedTakeCalls();
        for (char f : c.frames) {
            // A '.' matches neither branch, so that frame only ticks.
            if (f == 'S')
                ToggleSound();
            else if (f >= '1' && f <= '4')
                SelectTune(f - '0');
            // The tick comes after the button, as the expected values require: a click with 1 left
            // is still refused, though the frame ends at 0.
            TickClickCooldown();
        }
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(TuneIndex, c.tuneAfter);
        EXPECT_EQ(SoundMuted, c.mutedAfter);
        EXPECT_EQ(ClickCooldown, c.cooldownAfter);
    }
}

TEST_F(MusicTest, PlayTuneOutsideOneToFourOnlyStops)
{
    // Calls empties the log each time round, so every number must produce its own single stop.
    for (int n : {0, 5, -1}) {
        PlayTune(n);
        EXPECT_EQ(Calls(), CallList{Stop}) << n;
    }
    StopTune();
    EXPECT_EQ(Calls(), CallList{Stop});
}

TEST_F(MusicTest, TheIntroTuneStopsAndTuneOneStartsFiftyMillisecondsLater)
{
    StartIntroTune();
    EXPECT_EQ(Calls(), (CallList{"sid start 2", "sid resume"}));
    // The clock is set in seconds and logged in milliseconds, so 3.0 appears as 3000.
    ScriptedSetClock(3.0);
    ChangeOver();
    const std::vector<std::string> calls = ScriptedTakeCalls();
    // Asserted, not just expected, because the lines below index three entries.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "3000 sid stop");
    EXPECT_EQ(calls[1], "3050 xm stop");
    EXPECT_EQ(calls[2], "3050 " + Play(1));
    EXPECT_EQ(CallTime(calls[2]) - CallTime(calls[0]), 50);
}

TEST_F(MusicTest, CreditsAndSizesComeFromTheIssue)
{
    SetTuneCredits();
    TakeTuneImageSizes();
    // Tunes count from 1 but the credit lines from 0, hence n - 1. The count checks keep the test
    // from reading past a shorter list of titles or composers.
    for (int n = 1; n <= TuneCount; ++n) {
        EXPECT_EQ(TuneImageSizes[n], IssueTunes[n].size) << n;
        EXPECT_EQ(TuneImages[n], IssueTunes[n].bytes) << n;
        if (n <= IssueTuneTitles.count) {
            EXPECT_EQ(TuneTitles[n], IssueTuneTitles.lines[n - 1]);
        }
        if (n <= IssueTuneComposers.count) {
            EXPECT_EQ(TuneComposers[n], IssueTuneComposers.lines[n - 1]);
        }
    }
}

}  // namespace
