// tests/full_frame_test.cpp -- every frame of both loops is drawn whole: nothing of the frame before shows
#include <gtest/gtest.h>

#include <algorithm>

#include "intro/intro.h"
#include "platform/scripted/scripted.h"
#include "reader/navigation.h"
#include "shell/frame.h"
#include "shell/shell.h"

namespace {

// A colour no frame of the issue shows; after each present the whole frame is painted with it, so any
// pixel that the next frame does not start afresh is seen in the next present.
constexpr Pixel Scribble = 0x5A13C7;

int Frames = 0;
int ScribbledFrame = -1, ScribbledPixel = -1;

// The run: the tribute keys in the intro, Escape into the reader, a section change with its blinds,
// the page scrolled by a key, and Escape again.
void ScribbleAndSteer()
{
    const std::uint32_t* shown = ScriptedLastFrame();
    if (ScribbledFrame < 0)
        for (int p = 0; p < FramePixels; ++p)
            if ((shown[p] & 0xFFFFFF) == Scribble) {
                ScribbledFrame = Frames, ScribbledPixel = p;
                break;
            }
    std::fill_n(WorkBuffer, FramePixels, Scribble);
    ++Frames;
    switch (Frames) {
    case 10:
        for (Key k : {Key::J, Key::Q, Key::V})
            ScriptedSetKey(k, true);
        break;
    case 30:
        ScriptedSetKey(Key::Escape, true);  // the intro's last frame
        break;
    case 31:
        ScriptedSetKey(Key::Escape, false);
        ScriptedSetPointer(156, 85);  // section 2's button
        ScriptedSetLeftButton(1);
        break;
    case 32:
        ScriptedSetLeftButton(0);
        ScriptedSetPointer(400, 300);
        break;
    case 140:
        ScriptedSetKey(Key::Down, true);
        break;
    case 160:
        ScriptedSetKey(Key::Down, false);
        break;
    case 170:
        ScriptedSetKey(Key::Escape, true);
        break;
    }
}

TEST(FullFrames, NothingOfTheFrameBeforeShowsInTheIntroOrTheReader)
{
    ScriptedReset();
    ScriptedSetPresentHook(ScribbleAndSteer);
    StartUp();
    RunIntroLoop();
    const int introFrames = Frames;
    EXPECT_EQ(TributeMode, 1);
    ChangeOver();
    RunReaderLoop();
    ScriptedSetPresentHook(nullptr);
    EXPECT_EQ(introFrames, 30);
    EXPECT_EQ(Frames, 170);
    EXPECT_EQ(ShownSection, 2) << "the blinds ran their course";
    EXPECT_EQ(ScribbledFrame, -1) << "frame " << ScribbledFrame << " shows the frame before at ("
                                  << ScribbledPixel % ScreenWidth << ", " << ScribbledPixel / ScreenWidth
                                  << ")";
}

}  // namespace
