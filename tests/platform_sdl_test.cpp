// tests/platform_sdl_test.cpp -- the real program's window backend: no screen, and the dummy driver
#include <gtest/gtest.h>

#include "tests/replay_run.h"

namespace {

TEST(SdlBackend, NoDisplayEndsWithMinusOneAtOnce)
{
    // timeout only guards the test run: a program that opened a hidden screen would run on.
    const ReplayResult r = RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout "
        "30 " QUORVANE_BINARY);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
}

TEST(SdlBackend, TheDummyDriverOpensWhenAskedFor)
{
    // Still running after a second means the screen opened (timeout then reports 124).
    const ReplayResult r = RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout "
        "1 " QUORVANE_BINARY);
    EXPECT_EQ(r.status, 124);
}

}  // namespace
