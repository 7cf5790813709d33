// platform/sdl/window.cpp -- the full-screen window, its present with pacing, and the input it gathers
#include <SDL.h>
#include <sys/prctl.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/input.h"
#include "platform/large_pages.h"
#include "platform/platform.h"
#include "platform/players/players.h"
#include "platform/sdl/present.h"
#include "platform/sdl/sdl.h"

namespace {

SDL_Window* Window = nullptr;
bool ExitSwitch = false;
bool FullScreen = true;
// Both must hold for a frame to be shown; otherwise present only keeps the pace.
bool Focused = true;
bool Visible = true;

double RefreshPeriod = 1.0 / 60.0;
bool Presented = false;  // a first frame has been presented
Uint64 Due = 0;  // when the next present may return

void TakeRefreshRate()
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(Window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        RefreshPeriod = 1.0 / mode.refresh_rate;
    else
        RefreshPeriod = 1.0 / 60.0;
}

void ToggleFullScreen()
{
    FullScreen = !FullScreen;
    SwitchWindowMode(Window, FullScreen);
    RepaintWholeWindow();
}

// Full screen shows nothing while the program is not the active one; a window on a desktop shows
// its frames while it can be seen.
bool Showing()
{
    return Visible && (Focused || !FullScreen);
}

void PointerMessage(int x, int y)
{
    int fx = 0, fy = 0;
    WindowToFrame(x, y, &fx, &fy);
    InputPointerMessage(fx, fy);
}

void HandleWindowEvent(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Focused = true;
        RepaintWholeWindow();  // full screen showed nothing meanwhile
        break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        Visible = false;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        Visible = true;
        RepaintWholeWindow();
        break;
    // What the window showed is gone or moved: the present sends only what changed, so it must know.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        RepaintWholeWindow();
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        TakeRefreshRate();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        if (ExitSwitch)
            EndProcess(0);
        break;
    default:
        break;
    }
}

// Every message but the keys' and the wheel's.
void HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEMOTION:
        PointerMessage(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT)
            break;
        PointerMessage(e.button.x, e.button.y);
        InputButtonMessage(e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        RepaintWholeWindow();
        break;
    case SDL_QUIT:
        if (ExitSwitch)
            EndProcess(0);
        break;
    default:
        break;
    }
}

// Every waiting message, handed over by the input rule: however many came since the last present,
// none waits for a later one.
void HandlePendingMessages()
{
    SDL_PumpEvents();
    if (TakeWaitingMessages(HandleEvent) % 2 != 0)
        ToggleFullScreen();
    InputHandOver();
}

// Vsync may be faked or ignored (virtual displays), so presents also keep to the refresh by the clock.
// The wait ends at the frame's due time on the schedule, not a period after the last return: waking a
// little late costs the next frame nothing, so no spin on the clock is needed to come back in time. A
// frame that misses its time starts the schedule anew rather than hurrying the next ones.
void KeepPace()
{
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = Uint64(RefreshPeriod * double(freq));
    const Uint64 now = SDL_GetPerformanceCounter();
    if (Due == 0 || now >= Due) {
        Due = now + period;
        return;
    }
    const Uint64 ns = (Due - now) * 1000000000ULL / freq;
    timespec t = {time_t(ns / 1000000000ULL), long(ns % 1000000000ULL)};
    // A signal must not cut the wait short.
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
    Due += period;
}

// Where the pointer already rests when the window opens: no motion message tells until it moves.
void TakeFirstPointerPosition()
{
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(Window, &wx, &wy);
    PointerMessage(gx - wx, gy - wy);
}

}  // namespace

void SetExitSwitch(int on)
{
    ExitSwitch = on != 0;
}

void SetStartupQuestion(int, int fullScreen)
{
    FullScreen = fullScreen != 0;
}

int StartSection()
{
    return 0;
}

int OpenScreen(const char* title, int width, int height)
{
    // The frame is scaled from 800 x 600 and nothing else.
    if (!DisplayReachable() || width != FrameWidth || height != FrameHeight)
        return 0;
    // The magazine takes no text, so its input method needs no compose table: reading the locale's
    // own took a quarter of the start. Set before any other thread runs, as setenv must be.
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    // The SID tables take as long as the window's set-up; build them meanwhile, and map the frame
    // buffers' pages.
    WarmSidTables();
    const std::jthread mapping(MapLargePages);  // joined on every way out
    // Signals keep their default action: Ctrl+C and SIGTERM end the program, not a close command.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A write to an X server that went away must reach the program's own ending for a lost display,
    // not end it by SIGPIPE; the present writes on a connection of its own as well as SDL's.
    std::signal(SIGPIPE, SIG_IGN);
    // The display keeps the pointer for the window while a button is down by itself; SDL's own capture
    // asks the X server and waits for its answer at every press and release, so a burst of clicks
    // held the loop inside one present for as long as it lasted.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // What the desktop shows for the program, and why it holds off the screen saver.
    SDL_SetHint(SDL_HINT_APP_NAME, QUORVANE_APP_NAME);
    SDL_SetHint(SDL_HINT_SCREENSAVER_INHIBIT_ACTIVITY_NAME, "Reading the magazine");
    if (!StartVideo())
        return 0;
    Window = OpenModeWindow(title, FullScreen);
    if (Window == nullptr)
        return 0;
    SetProgramIcon(Window);
    // Wake-ups as asked for: the pacing sleeps up to a frame's due time.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    SDL_StopTextInput();
    TakeRefreshRate();
    return 1;
}

void PresentFrame(const std::uint32_t* frame)
{
    if (Window != nullptr && Showing())
        PresentToWindow(frame);
    KeepPace();
    if (!Presented && Window != nullptr)
        TakeFirstPointerPosition();
    HandlePendingMessages();
    Presented = true;
}

void HideSystemPointer()
{
    SDL_ShowCursor(SDL_DISABLE);
}
