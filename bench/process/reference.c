/* bench/process/reference.c -- the least an SDL2 program can do to show this magazine's frames:
   one unchanging 800 x 600 frame, presented once per display refresh with the magazine's pacing.
   Usage: reference [gl|surface] -- gl (the default) uploads a streaming texture to SDL's accelerated
   renderer with vsync and logical size; surface copies it into the window surface, frame-buffer
   acceleration off, scaled by SDL_BlitScaled where the screen is larger. Its window is opened as the
   magazine opens its own: full screen where a window manager grants it, otherwise simply as large as
   the screen (SDL would wait 100 ms for a full-screen state nobody grants). */
#define _GNU_SOURCE
#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <time.h>

enum { Width = 800, Height = 600 };

static Uint32 Frame[Width * Height];

/* The magazine's pacing: presents keep to a schedule of the refresh by the clock, sleeping with 1 ns
   timer slack up to each frame's due time; a frame past its time starts the schedule anew. */
static void KeepPace(Uint64* due, Uint64 period)
{
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (*due == 0 || now >= *due) {
        *due = now + period;
        return;
    }
    const Uint64 ns = (*due - now) * 1000000000ull / freq;
    struct timespec t = {(time_t)(ns / 1000000000ull), (long)(ns % 1000000000ull)};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
    *due += period;
}

/* The window's check window of EWMH, as the magazine asks. */
static int CheckWindow(Display* x, Window w, Window* found)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = NULL;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const int ok = XGetWindowProperty(x, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
                       Success &&
                   type == XA_WINDOW && format == 32 && count == 1 && data != NULL;
    if (ok)
        *found = (Window) * (unsigned long*)data;
    if (data != NULL)
        XFree(data);
    return ok;
}

static int WindowManagerRunning(void)
{
    Display* x = XOpenDisplay(NULL);
    if (x == NULL)
        return 1;
    Window wm = None, self = None;
    const int running = CheckWindow(x, DefaultRootWindow(x), &wm) && CheckWindow(x, wm, &self) && self == wm;
    XCloseDisplay(x);
    return running;
}

int main(int argc, char** argv)
{
    const int surface = argc > 1 && strcmp(argv[1], "surface") == 0;
    for (int i = 0; i < Width * Height; ++i)
        Frame[i] = 0x00204060u + (Uint32)(i % Width) / 4u;

    /* The input method without a compose table, as the magazine starts it. */
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return 255;
    SDL_Rect b;
    if (SDL_GetDisplayBounds(0, &b) != 0)
        return 255;
    /* Created as large as the display, as the magazine does, so a bare X server shows it whole. */
    const Uint32 mode = WindowManagerRunning() ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_BORDERLESS;
    SDL_Window* win = SDL_CreateWindow("REFERENCE", b.x, b.y, b.w, b.h, mode | (surface ? 0 : SDL_WINDOW_OPENGL));
    if (win == NULL)
        return 255;
    SDL_Renderer* ren = NULL;
    SDL_Texture* tex = NULL;
    SDL_Surface* frame = NULL;
    if (surface) {
        frame = SDL_CreateRGBSurfaceWithFormatFrom(Frame, Width, Height, 32, Width * 4, SDL_PIXELFORMAT_RGB888);
        if (frame == NULL)
            return 255;
    } else {
        ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC);
        if (ren == NULL || SDL_RenderSetLogicalSize(ren, Width, Height) != 0)
            return 255;
        tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Width, Height);
        if (tex == NULL)
            return 255;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    }
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

    SDL_DisplayMode shown;
    double hz = 60.0;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(win), &shown) == 0 && shown.refresh_rate > 0)
        hz = shown.refresh_rate;
    const Uint64 period = (Uint64)((double)SDL_GetPerformanceFrequency() / hz);
    Uint64 due = 0;  /* when the next present may return */
    SDL_Rect place = {0, 0, 0, 0};

    for (;;) {
        if (surface) {
            SDL_Surface* s = SDL_GetWindowSurface(win);
            if (s == NULL)
                return 255;
            /* A new surface is black around the frame and sent whole once, with the frame drawn. */
            const int fresh = place.w == 0 || s->w != place.x * 2 + place.w;
            if (fresh) {
                const int w = s->w * Height > s->h * Width ? s->h * Width / Height : s->w;
                const int h = w * Height / Width;
                place = (SDL_Rect){(s->w - w) / 2, (s->h - h) / 2, w, h};
                SDL_FillRect(s, NULL, 0);
            }
            if (place.w == Width && place.h == Height)
                SDL_BlitSurface(frame, NULL, s, &place);
            else
                SDL_BlitScaled(frame, NULL, s, &place);
            if (fresh)
                SDL_UpdateWindowSurface(win);
            else
                SDL_UpdateWindowSurfaceRects(win, &place, 1);
        } else {
            SDL_UpdateTexture(tex, NULL, Frame, Width * 4);
            SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
            SDL_RenderClear(ren);
            SDL_RenderCopy(ren, tex, NULL, NULL);
            SDL_RenderPresent(ren);
        }
        KeepPace(&due, period);
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE)
                return 0;
    }
}
