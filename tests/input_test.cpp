// tests/input_test.cpp -- the one rule by which the windows' messages change the input state at a present
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input.h"

namespace {

// One present's messages, as words: E+ E- (Escape down, up), U+ U- (Up), B+ B- (the left button),
// W+ W- (one wheel message away from the user, towards), W+N / W-N (N of them), X,Y (pointer).
void Send(const std::string& messages)
{
    std::istringstream words(messages);
    std::string w;
    while (words >> w) {
        const bool down = w.size() > 1 && w[1] == '+';
        if (w[0] == 'E') {
            InputKeyMessage(Key::Escape, down);
        } else if (w[0] == 'U') {
            InputKeyMessage(Key::Up, down);
        } else if (w[0] == 'B') {
            InputButtonMessage(down);
        } else if (w[0] == 'W') {
            const int n = w.size() > 2 ? std::stoi(w.substr(2)) : 1;
            for (int i = 0; i < n; ++i)
                InputWheelMessage(down ? 1 : -1);
        } else {
            int x = 0, y = 0;
            std::sscanf(w.c_str(), "%d,%d", &x, &y);
            InputPointerMessage(x, y);
        }
    }
}

// What the program reads after a present: Escape's and Up's bits (as hex, one query each), the button,
// the wheel counter and the pointer.
std::string Read()
{
    char s[96];
    const int escape = QueryKey(Key::Escape), up = QueryKey(Key::Up);
    std::snprintf(s, sizeof s, "E%x U%x B%d W%d %d,%d", escape, up, LeftButton(), WheelCounter(), PointerX(),
                  PointerY());
    return s;
}

struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> presents;  // the messages before it, the reads after
};

TEST(InputRule, MessageSequencesReadAtEachPresent)
{
    const Case cases[] = {
        {"a press and its release a present apart",
         {{"E+", "E8001 U0 B0 W0 0,0"}, {"E-", "E0 U0 B0 W0 0,0"}}},
        {"a tap within one present reads as down for that present",
         {{"E+ E-", "E8001 U0 B0 W0 0,0"}, {"", "E0 U0 B0 W0 0,0"}}},
        {"a tap, then the key pressed again before the next present",
         {{"E+ E-", "E8001 U0 B0 W0 0,0"}, {"E+", "E8001 U0 B0 W0 0,0"}, {"", "E8000 U0 B0 W0 0,0"}}},
        {"a held key released and pressed again is a new press",
         {{"E+", "E8001 U0 B0 W0 0,0"}, {"E- E+", "E8001 U0 B0 W0 0,0"}, {"", "E8000 U0 B0 W0 0,0"}}},
        {"press, release, press within one present: one press, held",
         {{"E+ E- E+", "E8001 U0 B0 W0 0,0"}, {"", "E8000 U0 B0 W0 0,0"}}},
        {"a release with no press before it", {{"E-", "E0 U0 B0 W0 0,0"}}},
        {"each key by its own messages", {{"U+ E+ E-", "E8001 U8001 B0 W0 0,0"}, {"U-", "E0 U0 B0 W0 0,0"}}},
        {"a click within one present acts where it was pressed",
         {{"10,20 B+ B-", "E0 U0 B1 W0 10,20"}, {"", "E0 U0 B0 W0 10,20"}}},
        {"positions after a press wait for the next present",
         {{"10,20 B+ 30,40", "E0 U0 B1 W0 10,20"}, {"", "E0 U0 B1 W0 30,40"}}},
        {"a drag reads the last position", {{"5,5 B+", "E0 U0 B1 W0 5,5"}, {"6,6 7,7", "E0 U0 B1 W0 7,7"}}},
        {"two clicks in one present are one press, at the first",
         {{"1,1 B+ B- 2,2 B+ B-", "E0 U0 B1 W0 1,1"}, {"", "E0 U0 B0 W0 2,2"}}},
        {"a release and a press of the held button keep it down",
         {{"B+", "E0 U0 B1 W0 0,0"}, {"B- 3,3 B+", "E0 U0 B1 W0 3,3"}}},
        {"pointer messages are clamped into the frame", {{"-5,900", "E0 U0 B0 W0 0,599"}}},
        {"the wheel's messages are summed", {{"W+ W+ W- W+", "E0 U0 B0 W2 0,0"}, {"W-", "E0 U0 B0 W1 0,0"}}},
        {"a flood of wheel messages loses no key release",
         {{"U+", "E0 U8001 B0 W0 0,0"}, {"W-100 U- W-100", "E0 U0 B0 W-200 0,0"}}},
        {"a flood of clicks is one press and leaves nothing for later presents",
         {{"B+ B- B+ B- B+ B- B+ B- B+ B- E+", "E8001 U0 B1 W0 0,0"}, {"", "E8000 U0 B0 W0 0,0"}}},
    };
    for (const Case& c : cases) {
        InputReset();
        for (std::size_t i = 0; i < c.presents.size(); ++i) {
            Send(c.presents[i].first);
            InputHandOver();
            EXPECT_EQ(Read(), c.presents[i].second) << c.name << ", present " << i + 1;
        }
    }
}

TEST(InputRule, NothingChangesBetweenPresents)
{
    InputReset();
    Send("9,9 E+ U+ B+ W+3");
    EXPECT_EQ(Read(), "E0 U0 B0 W0 0,0");
    InputHandOver();
    EXPECT_EQ(Read(), "E8001 U8001 B1 W3 9,9");
}

TEST(InputRule, TheWheelStepAndTheScriptedSettingsStillApply)
{
    InputReset();
    SetWheelStep(4);
    Send("W+ W+");
    InputHandOver();
    EXPECT_EQ(WheelCounter(), 8);
    // A direct setting is where the next messages start from.
    InputSetKey(Key::Escape, true);
    EXPECT_EQ(QueryKey(Key::Escape), KeyDown | KeyPressed);
    Send("E-");
    InputHandOver();
    EXPECT_EQ(QueryKey(Key::Escape), 0);
}

}  // namespace
