// platform/scripted/scripted.cpp -- a window, keyboard and clock made of plain variables, for tests and
// replay
#include "platform/scripted/scripted.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/input.h"
#include "platform/scripted/scripted_internal.h"

namespace {

// The clock counts in 1/60000 s so that frames (1000) and milliseconds (60) add up exactly.
constexpr double TicksPerSecond = 60000.0;

// The clock is this base plus the whole ticks since it was set; counting in integers keeps
// rounding errors from piling up over many frames.
double ClockBase = 0.0;
long long ClockTicks = 0;
TimeOfDay TimeNow = {12, 0, 0};
bool OpenFails = false;
int Presented = 0;
std::uint32_t LastFrame[FrameWidth * FrameHeight];
std::vector<std::string> Calls;
ScriptedTuneNamer TuneNamer = nullptr;

// Puts the scripted clock in rounded milliseconds before the text: at 1.5 s, "sid stop" is logged
// as "1500 sid stop".
void Record(const char* what)
{
    char ms[32];
    std::snprintf(ms, sizeof ms, "%lld ", std::llround(ClockSeconds() * 1000.0));
    Calls.push_back(std::string(ms) + what);
}

}  // namespace

void SetExitSwitch(int) {}
void SetStartupQuestion(int, int) {}
int StartSection()
{
    return 0;
}

int OpenScreen(const char*, int, int)
{
    // With OpenFails set, the script is not started at all.
    if (OpenFails || !ScriptOpensScreen())
        return 0;
    return 1;
}

namespace {
void (*PresentHook)() = nullptr;
}  // namespace

void ScriptedSetPresentHook(void (*hook)())
{
    PresentHook = hook;
}

// The frame is stored and the clock moved on before the hook runs, so a 'shot' in the script sees
// this very frame, and a clock set there is not advanced by this present.
void PresentFrame(const std::uint32_t* frame)
{
    std::memcpy(LastFrame, frame, sizeof LastFrame);
    ++Presented;
    // 1000 of 60000 ticks, a sixtieth of a second.
    ClockTicks += 1000;
    if (PresentHook)
        PresentHook();
}

void HideSystemPointer() {}

double ClockSeconds()
{
    return ClockBase + double(ClockTicks) / TicksPerSecond;
}

TimeOfDay LocalTimeOfDay()
{
    return TimeNow;
}

// Returns at once and moves only the scripted clock: 25 ms adds 1500 ticks.
void SleepMilliseconds(int ms)
{
    if (ms > 0)
        ClockTicks += 60LL * ms;
}

void XmPlay(const unsigned char* image, int size, int)
{
    if (image == nullptr || size <= 0)
        return Record("xm stop");
    // Without a namer every tune is logged as 0.
    const int n = TuneNamer != nullptr ? TuneNamer(image) : 0;
    Record(("xm play " + std::to_string(n)).c_str());
}

void SidStart(const unsigned char*, int, int subtune)
{
    Record(("sid start " + std::to_string(subtune)).c_str());
}

void SidResume()
{
    Record("sid resume");
}

void SidStop()
{
    Record("sid stop");
}

void HandTurnsToHost(void (*)()) {}  // the program's own loops run here, as on the desktop

void EndProcess(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    // Only the low eight bits are passed on, so 256 ends as 0.
    _exit(status & 255);
}

void ScriptedSetTuneNamer(ScriptedTuneNamer namer)
{
    TuneNamer = namer;
}

void ScriptedSetPointer(int x, int y)
{
    InputMovePointer(x, y);
}

void ScriptedSetLeftButton(int down)
{
    InputSetButton(down);
}

void ScriptedSetKey(Key key, bool down)
{
    InputSetKey(key, down);
}

void ScriptedMoveWheel(int steps)
{
    InputTurnWheel(steps);
}

void ScriptedSetClock(double seconds)
{
    ClockBase = seconds;
    // The old ticks must go too, or the clock would read later than the time just set.
    ClockTicks = 0;
}

void ScriptedSetTimeOfDay(int hour, int minute, int second)
{
    TimeNow = {hour, minute, second};
}

void ScriptedSetOpenFails(bool fails)
{
    OpenFails = fails;
}

// The present hook and the tune namer stay set; a loaded script is not touched either.
void ScriptedReset()
{
    InputReset();
    ScriptedSetClock(0.0);
    TimeNow = {12, 0, 0};
    OpenFails = false;
    Presented = 0;
    std::memset(LastFrame, 0, sizeof LastFrame);
    Calls.clear();
}

int ScriptedPresentedFrames()
{
    return Presented;
}

// Points at the live buffer, which the next present overwrites; copy it to keep a frame.
const std::uint32_t* ScriptedLastFrame()
{
    return LastFrame;
}

std::vector<std::string> ScriptedTakeCalls()
{
    std::vector<std::string> taken;
    taken.swap(Calls);
    return taken;
}
