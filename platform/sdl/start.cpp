// platform/sdl/start.cpp -- choosing the video driver, starting it without a word on stderr, and
// ending the program when its display goes away
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>
#include <wayland-client-core.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/sdl/sdl.h"

namespace {

// The display went away under the program: the same status as a display that cannot be opened.
constexpr int DisplayLostStatus = -1;

// Xlib calls this when the connection to the X server breaks, and would call exit() after it, whose
// static destructors race the sound still playing: the program ends its own way instead.
int DisplayLost(Display*)
{
    StopSound();
    EndProcess(DisplayLostStatus);
}

// SDL turns a broken Wayland connection into a quit message, which the window otherwise ignores (the
// close command does not end the program); the window's display says which it was.
Uint32 ShownWindow = 0;

int WatchWaylandDisplay(void*, SDL_Event* e)
{
    if (e->type == SDL_WINDOWEVENT)
        ShownWindow = e->window.windowID;
    if (e->type != SDL_QUIT)
        return 1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GetWindowFromID(ShownWindow);
    // Gone before its window had a message: SDL numbers windows from 1.
    for (Uint32 id = 1; window == nullptr && id <= 16; ++id)
        window = SDL_GetWindowFromID(id);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_WAYLAND && wl_display_get_error(info.info.wl.display) != 0)
        DisplayLost(nullptr);
    return 1;
}

bool Set(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != 0;
}

bool Named(const char* driver, const char* name)
{
    return driver != nullptr && SDL_strcasecmp(driver, name) == 0;
}

bool Virtual(const char* driver)
{
    return Named(driver, "offscreen") || Named(driver, "dummy");
}

// Wayland's client library and D-Bus write their complaints straight to stderr; the program has
// nothing to say there, so stderr points at /dev/null while a driver starts.
bool InitQuietly(const char* driver)
{
    if (driver != nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (saved >= 0 && null >= 0)
        dup2(saved, STDERR_FILENO);
    if (null >= 0)
        close(null);
    if (saved >= 0)
        close(saved);
    if (!started)
        return false;
    // SDL falls back to a driver without a screen by itself; only one named outright counts.
    if (Virtual(SDL_GetCurrentVideoDriver()) && !Virtual(std::getenv("SDL_VIDEODRIVER"))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// X11 first when DISPLAY is set, then Wayland when WAYLAND_DISPLAY is; nothing else on its own.
bool StartDriver()
{
    if (Set("SDL_VIDEODRIVER"))
        return InitQuietly(nullptr);
    if (Set("DISPLAY") && InitQuietly("x11"))
        return true;
    return Set("WAYLAND_DISPLAY") && InitQuietly("wayland");
}

}  // namespace

// A driver named outright (kmsdrm on a console) is tried; StartVideo still refuses a silent fallback.
bool DisplayReachable()
{
    return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

bool StartVideo()
{
    // Set before SDL's x11 driver starts: the X server may go away while it does.
    XSetIOErrorHandler(DisplayLost);
    if (!StartDriver())
        return false;
    if (Named(SDL_GetCurrentVideoDriver(), "wayland"))
        SDL_AddEventWatch(WatchWaylandDisplay, nullptr);
    return true;
}
