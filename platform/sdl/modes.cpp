// platform/sdl/modes.cpp -- full screen on any X server and the resizable window
#include "platform/sdl/present.h"

#include "platform/platform.h"
#include "platform/scale.h"

namespace {

constexpr int MinimumWidth = 320, MinimumHeight = 240;
// Decorations before the window manager has said what they are: a title bar and thin borders.
constexpr int GuessedFrameWidth = 16, GuessedFrameHeight = 48;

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
    if (window == nullptr || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
        top + left + bottom + right == 0)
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

}  // namespace

SDL_Window* OpenModeWindow(const char* title, bool fullScreen)
{
    if (fullScreen) {
        // Made as large as the display where it lies: without a window manager nobody else resizes it.
        const SDL_Rect b = DisplayBounds(0);
        return OpenPresentWindow(title, b.x, b.y, b.w, b.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    const SDL_Rect p = WindowedPlace(nullptr, 0);
    SDL_Window* window = OpenPresentWindow(title, p.x, p.y, p.w, p.h, SDL_WINDOW_RESIZABLE);
    if (window != nullptr)
        SDL_SetWindowMinimumSize(window, MinimumWidth, MinimumHeight);
    return window;
}

void SwitchWindowMode(SDL_Window* window, bool fullScreen)
{
    const int display = SDL_GetWindowDisplayIndex(window);
    if (fullScreen) {
        const SDL_Rect b = DisplayBounds(display);
        SDL_SetWindowResizable(window, SDL_FALSE);
        SDL_SetWindowPosition(window, b.x, b.y);
        SDL_SetWindowSize(window, b.w, b.h);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    const SDL_Rect p = WindowedPlace(window, display);
    SDL_SetWindowMinimumSize(window, MinimumWidth, MinimumHeight);
    SDL_SetWindowMaximumSize(window, 0, 0);
    SDL_SetWindowResizable(window, SDL_TRUE);
    SDL_SetWindowSize(window, p.w, p.h);
    SDL_SetWindowPosition(window, p.x, p.y);
}
