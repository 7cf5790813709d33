// platform/sdl/modes.cpp -- full screen on any X server and the resizable window
#include "platform/sdl/present.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/platform.h"
#include "platform/scale.h"

namespace {

constexpr int MinimumWidth = 320, MinimumHeight = 240;
// Decorations before the window manager has said what they are: a title bar and thin borders.
constexpr int GuessedFrameWidth = 16, GuessedFrameHeight = 48;

// Whether a window manager answers for the screen (EWMH: its check window names itself). Without
// one SDL waits 100 ms for a full-screen state nobody grants; the window is then simply made as large
// as the screen.
bool WindowManagerRunning()
{
    if (SDL_strcasecmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
        return true;
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr)
        return true;
    auto checkWindow = [x](Window w, Window* found) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
        const bool ok = XGetWindowProperty(x, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left,
                                           &data) == Success &&
                        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr;
        if (ok)
            *found = Window(*reinterpret_cast<unsigned long*>(data));
        if (data != nullptr)
            XFree(data);
        return ok;
    };
    Window wm = None, self = None;
    const bool running = checkWindow(DefaultRootWindow(x), &wm) && checkWindow(wm, &self) && self == wm;
    XCloseDisplay(x);
    return running;
}

bool Managed = true;

SDL_Rect DisplayBounds(int display)
{
    SDL_Rect r = {0, 0, FrameWidth, FrameHeight};
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &r) != 0)
        r = {0, 0, FrameWidth, FrameHeight};
    return r;
}

// Inside the work area with the decorations around it.
SDL_Rect WindowedPlace(SDL_Window* window, int display)
{
    SDL_Rect area = DisplayBounds(display);
    SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &area);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (Managed &&
        (window == nullptr || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
         top + left + bottom + right == 0))
        top = GuessedFrameHeight, left = right = GuessedFrameWidth / 2, bottom = 0;
    const int w = area.w - left - right, h = area.h - top - bottom;
    const int k = w / FrameWidth < h / FrameHeight ? w / FrameWidth : h / FrameHeight;
    int cw = k * FrameWidth, ch = k * FrameHeight;
    if (k < 1) {
        // A work area smaller than the frame: as large as fits, aspect kept.
        const FrameRect fit =
            FitFrame(w < MinimumWidth ? MinimumWidth : w, h < MinimumHeight ? MinimumHeight : h);
        cw = fit.w, ch = fit.h;
    }
    return {area.x + left + (w - cw) / 2, area.y + top + (h - ch) / 2, cw, ch};
}

// Where the window lay when Alt+Enter last took it to full screen unmaximised (w = 0: not yet), and
// whether it was maximised then.
SDL_Rect NormalPlace = {0, 0, 0, 0};
bool WasMaximised = false;

}  // namespace

SDL_Window* OpenModeWindow(const char* title, bool fullScreen)
{
    Managed = WindowManagerRunning();
    // On a scaled desktop the window's pixels are the screen's, so the frame is scaled sharply once,
    // by us, and not blurred again by the compositor.
    const Uint32 pixels = SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen) {
        // Made as large as the display where it lies: without a window manager nobody else resizes it.
        const SDL_Rect b = DisplayBounds(0);
        return OpenPresentWindow(title, b.x, b.y, b.w, b.h,
                                 pixels | (Managed ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_BORDERLESS));
    }
    const SDL_Rect p = WindowedPlace(nullptr, 0);
    SDL_Window* window = OpenPresentWindow(title, p.x, p.y, p.w, p.h, pixels | SDL_WINDOW_RESIZABLE);
    if (window != nullptr)
        SDL_SetWindowMinimumSize(window, MinimumWidth, MinimumHeight);
    return window;
}

void SwitchWindowMode(SDL_Window* window, bool fullScreen)
{
    const int display = SDL_GetWindowDisplayIndex(window);
    if (fullScreen) {
        WasMaximised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
        if (!WasMaximised) {
            SDL_GetWindowPosition(window, &NormalPlace.x, &NormalPlace.y);
            SDL_GetWindowSize(window, &NormalPlace.w, &NormalPlace.h);
        }
        if (Managed) {
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        const SDL_Rect b = DisplayBounds(display);
        SDL_SetWindowResizable(window, SDL_FALSE);
        SDL_SetWindowPosition(window, b.x, b.y);
        SDL_SetWindowSize(window, b.w, b.h);
        return;
    }
    if (Managed)
        SDL_SetWindowFullscreen(window, 0);
    const SDL_Rect p = NormalPlace.w > 0 ? NormalPlace : WindowedPlace(window, display);
    SDL_SetWindowMinimumSize(window, MinimumWidth, MinimumHeight);
    SDL_SetWindowMaximumSize(window, 0, 0);
    SDL_SetWindowResizable(window, SDL_TRUE);
    // The place first, also for a window maximised again: the window manager takes it as the place to
    // go back to when the window is restored; setting none leaves that to chance.
    SDL_SetWindowSize(window, p.w, p.h);
    SDL_SetWindowPosition(window, p.x, p.y);
    if (WasMaximised)
        SDL_MaximizeWindow(window);
}
