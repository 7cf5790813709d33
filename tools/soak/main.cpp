// tools/soak/main.cpp -- random input for many frames of both loops, checking the state after each one
//
// quorvane-soak FRAMES SEED: runs the real main routine on the scripted backend. Every presented frame
// the hook below checks that the scroll, page, scroller, glow and music state lie in their ranges and
// then makes up the input for the next frame: keys, pointer moves anywhere in and beyond the frame,
// presses and wheel bursts. It never presses quit or Escape in the reader, so one run covers the
// intro and then the reader for all the frames it was given. Prints one summary line at the end.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "intro/intro.h"
#include "intro/intro_font.h"
#include "intro/scroller.h"
#include "music/music.h"
#include "platform/scripted/scripted.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/pointer.h"
#include "reader/scroller.h"
#include "shell/shell.h"
#include "shell/state.h"

namespace {

long long Frames = 0, FrameLimit = 0, ReaderFrames = 0;
unsigned Seed = 0;
int IntroLength = 0;
std::mt19937 Random;

int Uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(Random);
}

[[noreturn]] void Fail(const char* what, long long value)
{
    std::fprintf(stderr, "quorvane-soak: frame %lld: %s is %lld\n", Frames, what, value);
    std::fflush(stderr);
    std::_Exit(1);
}

void Check(bool ok, const char* what, long long value)
{
    if (!ok)
        Fail(what, value);
}

void CheckState(bool reader)
{
    Check(CurrentSection >= 1 && CurrentSection <= 13, "CurrentSection", CurrentSection);
    Check(ShownSection >= 1 && ShownSection <= 13, "ShownSection", ShownSection);
    Check(PageTransition >= 0 && PageTransition <= 2, "PageTransition", PageTransition);
    // The opening half may overshoot by one step of 8 below zero as it ends.
    Check(PageCover > -8 && PageCover <= ViewHeight, "PageCover", PageCover);
    Check(LineCount >= 1 && LineCount <= PageLineLimit, "LineCount", LineCount);
    Check(SubLineOffset >= -12 && SubLineOffset <= 12, "SubLineOffset", SubLineOffset);
    const int lowest = LineCount > VisibleLines ? LineCount - VisibleLines : 0;
    if (reader) {
        Check(TopLine >= 0 && TopLine <= lowest, "TopLine", TopLine);
        Check(ScrollerPos >= 0 && ScrollerPos <= int(ScrollText.size()), "ScrollerPos", ScrollerPos);
        Check(ScrollerOffset >= 0 && ScrollerOffset <= 8, "ScrollerOffset", ScrollerOffset);
        Check(ScrollerColour >= 1 && ScrollerColour <= 8, "ScrollerColour", ScrollerColour);
        Check(PointerMode >= 0 && PointerMode <= 3, "PointerMode", PointerMode);
        Check(ScrollbarDrag == 0 || ScrollbarDrag == 1, "ScrollbarDrag", ScrollbarDrag);
        Check(ScrollbarGlow >= 0 && ScrollbarGlow <= 125, "ScrollbarGlow", ScrollbarGlow);
        for (int e = 1; e <= ButtonCount; ++e)
            Check(ButtonTable[e].Glow >= 0 && ButtonTable[e].Glow <= 125, "a button's Glow",
                  ButtonTable[e].Glow);
    }
    Check(ScrollerSpeed >= -5 && ScrollerSpeed <= 5, "ScrollerSpeed", ScrollerSpeed);
    Check(TuneIndex >= 1 && TuneIndex <= 4, "TuneIndex", TuneIndex);
    Check(SoundMuted == 0 || SoundMuted == 1, "SoundMuted", SoundMuted);
    Check(ClickCooldown >= 0 && ClickCooldown <= 15, "ClickCooldown", ClickCooldown);
    Check(IntroScrollPos >= 1 && IntroScrollPos <= int(IntroScrollText.size()) + 1, "IntroScrollPos",
          IntroScrollPos);
    Check(IntroScrollOffset <= 0.0 && IntroScrollOffset >= -16.0, "IntroScrollOffset",
          (long long)IntroScrollOffset);
    Check(TributeMode == 0 || TributeMode == 1, "TributeMode", TributeMode);
}

bool OnQuitButton(int x, int y)
{
    const Button& q = ButtonTable[12];
    return x >= q.X && x <= q.X + q.Width && y >= q.Y && y <= q.Y + q.Height;
}

void MakeInput(bool reader)
{
    static const Key Keys[] = {Key::Up,  Key::Down,  Key::Left,   Key::Right,    Key::J,
                               Key::Q,   Key::V,     Key::PageUp, Key::PageDown, Key::Home,
                               Key::End, Key::Space, Key::Shift};
    for (Key k : Keys)
        if (Uniform(0, 9) == 0)
            ScriptedSetKey(k, Uniform(0, 1) == 1);
    int x = 0, y = 0;
    switch (Uniform(0, 3)) {
    case 0:  // anywhere, also far beyond the frame
        x = Uniform(-2000, 2800), y = Uniform(-2000, 2600);
        break;
    case 1:  // on a button
        if (const Button& b = ButtonTable[Uniform(1, ButtonCount)]; true)
            x = b.X + Uniform(0, b.Width), y = b.Y + Uniform(0, b.Height);
        break;
    case 2:  // on the scrollbar and its arrows
        x = Uniform(760, 782), y = Uniform(100, 575);
        break;
    default:  // in the frame
        x = Uniform(0, 799), y = Uniform(0, 599);
    }
    const bool inIntro = !reader && Frames < IntroLength;
    if (Uniform(0, 3) != 0 || inIntro)
        ScriptedSetPointer(x, y);
    int button = Uniform(0, 2) == 0;
    if (inIntro || (reader && OnQuitButton(PointerX(), PointerY())))
        button = 0;
    ScriptedSetLeftButton(button);
    if (Uniform(0, 15) == 0)
        ScriptedMoveWheel(Uniform(-40, 40));
    // Escape only ends the intro, once it has run its share.
    ScriptedSetKey(Key::Escape, !reader && !inIntro && Uniform(0, 3) == 0);
    if (Uniform(0, 300) == 0)
        ScriptedSetClock(Uniform(0, 1000000) / 7.0);
}

void AfterPresent()
{
    ++Frames;
    const bool reader = FrameCounter > 0;
    ReaderFrames += reader;
    CheckState(reader);
    if (Frames >= FrameLimit) {
        std::printf("soak: %lld frames (%lld in the reader), seed %u, findings: none\n", Frames, ReaderFrames,
                    Seed);
        std::fflush(stdout);
        std::_Exit(0);
    }
    MakeInput(reader);
}

// Whole decimal numbers only: a mistyped line must not run as a one-frame soak that passes.
constexpr long long MaxFrames = 1000000000000LL;

bool ParseCount(const char* text, unsigned long long& value)
{
    const std::string s = text;
    if (s.empty() || s.size() > 19 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoull(s);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned long long frames = 0, seed = 0;
    if (argc != 3 || !ParseCount(argv[1], frames) || frames < 1 || frames > MaxFrames ||
        !ParseCount(argv[2], seed) || seed > 0xFFFFFFFFull) {
        std::fprintf(stderr, "usage: quorvane-soak FRAMES SEED (FRAMES 1..%lld, SEED 0..4294967295)\n",
                     MaxFrames);
        return 2;
    }
    FrameLimit = (long long)frames;
    Seed = unsigned(seed);
    Random.seed(Seed);
    IntroLength = Uniform(1, 3000);
    ScriptedSetPresentHook(AfterPresent);
    RunMagazine();
}
