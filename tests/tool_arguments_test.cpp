// tests/tool_arguments_test.cpp -- the soak and replay tools refuse what they do not understand
#include <gtest/gtest.h>

#include <string>

#include "tests/replay_run.h"

namespace {

// Runs the soak and replay programs with arguments, scripts and paths they must refuse, and checks
// exit status and messages. Refused input ends with status 2, a dump that cannot be written with
// 1. Several tests finish with a valid input, to show that the check does not refuse everything.
TEST(SoakArguments, AnythingButTwoWholeNumbersIsRefused)
{
    // The words reach the shell unquoted, so "10 5 5" is three arguments and "" is none.
    // 4294967296 is one more than 32 bits hold; the largest value that fits, 4294967295, is
    // accepted below.
    const char* bad[] = {"",      "--help", "--help 1", "abc def",       "10",   "10 5 5", "0 5",
                         "-10 5", "10 -1",  "1e3 2",    "10 4294967296", "10x 5"};
    for (const char* args : bad) {
        const ReplayResult r = RunCommand(std::string("'" QUORVANE_SOAK "' ") + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        // rfind with position 0 can match at the start alone, so this tests what the message
        // begins with.
        EXPECT_EQ(r.err.rfind("usage: quorvane-soak FRAMES SEED", 0), 0u) << args << ": " << r.err;
    }
    const ReplayResult r = RunCommand("'" QUORVANE_SOAK "' 20 4294967295");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(ReplayArguments, ADirectoryIsNoScript)
{
    const ReplayResult r = RunCommand("'" QUORVANE_REPLAY "' /tmp");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "/tmp: cannot read the script\n");
}

TEST(ReplayArguments, AScriptErrorShowsItsWholeLineWithControlBytesEscaped)
{
    // The explicit length keeps the zero byte in the script. The line's ending \r\n must not
    // appear in the message.
    const ReplayResult r = RunReplay("frames 1\nfrob\x01nitz \x7F" + std::string("\0end", 4) + "\r\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "test.script:2: unknown command 'frob\\x01nitz' in \"frob\\x01nitz \\x7F\\x00end\"\n");
}

TEST(ReplayArguments, TheTimeOfDayTakesTwoDigitsEach)
{
    for (const char* bad :
         {"time +1:+2:+3", "time 1:02:03", "time 01:2:003", "time -1:00:00", "time 1 :02:03"}) {
        const ReplayResult r = RunReplay(std::string(bad) + "\nframes 1\n");
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.err.rfind("test.script:1: expected 'time HH:MM:SS'", 0), 0u) << bad << ": " << r.err;
    }
    const ReplayResult r = RunReplay("time 09:05:07\nframes 1\n");
    // A valid time gets past the parser, so the status is no longer the 2 of a refused script.
    EXPECT_EQ(r.status, 3) << r.err;
}

TEST(ReplayArguments, TheDumpStopsAtTheFirstFileItCannotWrite)
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char name[] = "/tmp/quorvane-dump-XXXXXX";
    const std::string dir = mkdtemp(name);
    // A directory where the first file belongs: that write fails, and nothing after it is tried.
    RunCommand("mkdir '" + dir + "/background.bmp'");
    ReplayResult r = RunCommand("'" QUORVANE_REPLAY "' --dump '" + dir + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir + "/background.bmp: cannot write\n");
    EXPECT_EQ(RunCommand("ls '" + dir + "'").out, "background.bmp\n");

    // A plain file in the middle of the path makes it impossible to create the directory.
    RunCommand("touch '" + dir + "/file'");
    r = RunCommand("'" QUORVANE_REPLAY "' --dump '" + dir + "/file/sub'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir + "/file/sub: cannot make the directory\n");
    RunCommand("rm -rf '" + dir + "'");
}

}  // namespace
