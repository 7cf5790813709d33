// platform/sdl/window.cpp -- the full-screen window, its present with pacing, and the input it gathers
#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/players/players.h"
#include "platform/sdl/sdl.h"

namespace {

SDL_Window* Window = nullptr;
SDL_Renderer* Renderer = nullptr;
SDL_Texture* Texture = nullptr;
bool ExitSwitch = false;
bool FullScreen = true;
// Both must hold for a frame to be shown; otherwise present only keeps the pace.
bool Focused = true;
bool Visible = true;

double RefreshPeriod = 1.0 / 60.0;
Uint64 LastReturn = 0;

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
    if (FullScreen) {
        SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(Window, 0);
        SDL_SetWindowSize(Window, FrameWidth, FrameHeight);
        SDL_SetWindowPosition(Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void HandleWindowEvent(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Focused = true;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        Visible = false;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        Visible = true;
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

// One event; true when it was a message the program can see (the button, a close).
bool HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEMOTION:
        InputMovePointer(e.motion.x, e.motion.y);
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT)
            return false;
        InputMovePointer(e.button.x, e.button.y);
        InputSetButton(e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0);
        return true;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        return false;
    case SDL_QUIT:
        if (ExitSwitch)
            EndProcess(0);
        return true;
    default:
        return false;
    }
}

// Keys, the wheel, pointer motion and the window's own bookkeeping pass freely; of the button one
// message per present, so a click and its release never fall into the same frame.
void HandlePendingMessage()
{
    SDL_PumpEvents();
    if (TakeKeyAndWheelMessages() % 2 != 0)
        ToggleFullScreen();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        if (HandleEvent(e))
            return;
}

// Vsync may be faked or ignored (virtual displays), so the period since the previous return is kept
// by the clock as well: sleep most of it, spin the rest.
void KeepPace()
{
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = Uint64(RefreshPeriod * double(freq));
    if (LastReturn != 0) {
        const Uint64 target = LastReturn + period;
        Uint64 now = SDL_GetPerformanceCounter();
        const Uint64 spin = freq / 1000;  // the last millisecond
        if (now + spin < target) {
            const Uint64 ns = (target - spin - now) * 1000000000ULL / freq;
            timespec t = {time_t(ns / 1000000000ULL), long(ns % 1000000000ULL)};
            // A signal must not turn the rest of the period into a spin.
            while (nanosleep(&t, &t) != 0 && errno == EINTR) {
            }
        }
        while (SDL_GetPerformanceCounter() < target) {
        }
    }
}

// Where the pointer already rests when the window opens: no motion message tells until it moves.
void TakeFirstPointerPosition()
{
    int gx = 0, gy = 0, wx = 0, wy = 0;
    float lx = 0, ly = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(Window, &wx, &wy);
    SDL_RenderWindowToLogical(Renderer, gx - wx, gy - wy, &lx, &ly);
    // Clamped as floats first: a window of no size yet gives no finite scale, and no int holds that.
    auto inFrame = [](float v, int last) {
        return v >= 0.0f && v <= float(last) ? int(v) : v > 0.0f ? last : 0;
    };
    InputMovePointer(inFrame(lx, FrameWidth - 1), inFrame(ly, FrameHeight - 1));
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

int OpenScreen(const char* title, int width, int height)
{
    if (!DisplayReachable())
        return 0;
    // The SID tables take as long as the window's set-up; build them meanwhile.
    WarmSidTables();
    // Signals keep their default action: Ctrl+C and SIGTERM end the program, not a close command.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!StartVideo())
        return 0;
    const Uint32 flags = FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    Window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (Window == nullptr)
        return 0;
    Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (Renderer == nullptr)
        Renderer = SDL_CreateRenderer(Window, -1, 0);
    if (Renderer == nullptr || SDL_RenderSetLogicalSize(Renderer, width, height) != 0)
        return 0;
    Texture =
        SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (Texture == nullptr)
        return 0;
    // The top byte of a pixel means nothing: no blending with it.
    SDL_SetTextureBlendMode(Texture, SDL_BLENDMODE_NONE);
    SDL_StopTextInput();
    TakeRefreshRate();
    return 1;
}

void PresentFrame(const std::uint32_t* frame)
{
    if (Focused && Visible && Renderer != nullptr) {
        SDL_UpdateTexture(Texture, nullptr, frame, FrameWidth * int(sizeof *frame));
        SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
        SDL_RenderClear(Renderer);
        SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
        SDL_RenderPresent(Renderer);
    }
    KeepPace();
    if (LastReturn == 0 && Window != nullptr)
        TakeFirstPointerPosition();
    HandlePendingMessage();
    LastReturn = SDL_GetPerformanceCounter();
}

void HideSystemPointer()
{
    SDL_ShowCursor(SDL_DISABLE);
}
