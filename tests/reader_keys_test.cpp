// tests/reader_keys_test.cpp -- the page keys in the whole program, through the replay tool
#include <gtest/gtest.h>

#include <string>

#include "tests/replay_run.h"

namespace {

// Into the reader on section 1 (169 lines, so TopLine runs over 0..136), which stands at line 1,
// offset 1.
constexpr const char* IntoTheReader = "frames 2\nkey down escape\nframes 1\nkey up escape\nframes 3\n";

// One frame runs with the key down and one after its release, so two taps in a row count as
// separate presses.
std::string Tap(const std::string& key)
{
    return "key down " + key + "\nframes 1\nkey up " + key + "\nframes 1\n";
}

// No frame follows the release, so the caller decides how many run before the next input.
std::string Click(int x, int y)
{
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nbutton down\nframes 1\nbutton up\n";
}

// The input follows IntoTheReader. The expected text also selects which state names are asked for.
struct Case {
    const char* name;
    std::string input;
    const char* expected;
};

TEST(ReaderKeys, PageKeysFromTheTopAtTheEndOnAShortPageAndDuringAChange)
{
    const std::string toEnd = Tap("end");
    // Section 8 is given 120 frames to finish its change, while section 5 gets none here, so each
    // case can press its key 10, 60 or 110 frames after the click.
    const std::string section5 = Click(156, 144), section8 = Click(623, 104) + "frames 120\n";
    // A page is 32 lines: 1 goes to 33 and then 65, and 136 goes back to 104. Moves that stop at
    // either end also set the offset to 0; page down from the top keeps it at 1.
    const Case cases[] = {
        {"page down from the top", Tap("pagedown"), "TopLine=33 SubLineOffset=1"},
        {"space from the top", Tap("space"), "TopLine=33 SubLineOffset=1"},
        {"page down twice", Tap("pagedown") + Tap("pagedown"), "TopLine=65 SubLineOffset=1"},
        {"page up from the top", Tap("pageup"), "TopLine=0 SubLineOffset=0"},
        {"shift+space from the top", "key down shift\n" + Tap("space") + "key up shift\n",
         "TopLine=0 SubLineOffset=0"},
        {"home from the top", Tap("home"), "TopLine=0 SubLineOffset=0"},
        {"end from the top", toEnd, "TopLine=136 SubLineOffset=0"},
        {"page down at the end", toEnd + Tap("pagedown"), "TopLine=136 SubLineOffset=0"},
        {"space at the end", toEnd + Tap("space"), "TopLine=136 SubLineOffset=0"},
        {"page up at the end", toEnd + Tap("pageup"), "TopLine=104 SubLineOffset=0"},
        {"home at the end", toEnd + Tap("home"), "TopLine=0 SubLineOffset=0"},
        {"page down on a short page", section8 + Tap("pagedown"), "TopLine=0 SubLineOffset=0 LineCount=30"},
        {"end on a short page", section8 + Tap("end"), "TopLine=0 SubLineOffset=0 LineCount=30"},
        {"shift+space on a short page", section8 + "key down shift\n" + Tap("space"),
         "TopLine=0 SubLineOffset=0 LineCount=30"},
        {"end while the blinds close", section5 + "frames 10\n" + Tap("end") + "frames 100\n",
         "TopLine=1 SubLineOffset=1 ShownSection=5"},
        {"page down while they open", section5 + "frames 60\n" + Tap("pagedown") + "frames 50\n",
         "TopLine=1 SubLineOffset=1 ShownSection=5"},
        {"page down after the change", section5 + "frames 110\n" + Tap("pagedown"),
         "TopLine=33 SubLineOffset=1 ShownSection=5"},
    };
    for (const Case& c : cases) {
        // The report follows the order of the names asked for, so an expected text must list
        // TopLine, SubLineOffset, LineCount and ShownSection in that order.
        std::string names = "TopLine SubLineOffset";
        const std::string want = c.expected;
        if (want.find("LineCount") != std::string::npos)
            names += " LineCount";
        if (want.find("ShownSection") != std::string::npos)
            names += " ShownSection";
        const ReplayResult r = RunReplay(IntoTheReader + c.input + "state " + names + "\n");
        // Status 3 means the script ran to its end with the program still going. Each case is a
        // run of its own, so no position carries over.
        EXPECT_EQ(r.status, 3) << c.name << ": " << r.err;
        std::string got = r.out;
        for (char& ch : got)
            if (ch == '\n')
                ch = ' ';
        // The report has one line per name. With newlines turned into spaces it ends in a space,
        // which is added to the expected text here.
        EXPECT_EQ(got, want + " ") << c.name;
    }
}

}  // namespace
