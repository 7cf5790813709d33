/* bench/process/reference.c -- the least an SDL2 program can do to show this magazine's frames:
   one unchanging 800 x 600 frame, uploaded and presented once per display refresh. */
#define _POSIX_C_SOURCE 200809L
#include <SDL.h>
#include <stdint.h>
#include <time.h>

enum { Width = 800, Height = 600 };

static Uint32 Frame[Width * Height];

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    for (int i = 0; i < Width * Height; ++i)
        Frame[i] = 0x00204060u + (Uint32)(i % Width) / 4u;

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return 255;
    SDL_Window* win = SDL_CreateWindow("REFERENCE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       Width, Height, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (win == NULL)
        return 255;
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC);
    if (ren == NULL || SDL_RenderSetLogicalSize(ren, Width, Height) != 0)
        return 255;
    SDL_Texture* tex =
        SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Width, Height);
    if (tex == NULL)
        return 255;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);

    /* The magazine's pacing: vsync where there is one, and the refresh period since the previous
       return kept by the clock as well, sleeping most of it and spinning the last 2 ms. */
    SDL_DisplayMode mode;
    double hz = 60.0;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(win), &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = (Uint64)((double)freq / hz);
    Uint64 last = 0;

    for (;;) {
        SDL_UpdateTexture(tex, NULL, Frame, Width * 4);
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        SDL_RenderCopy(ren, tex, NULL, NULL);
        SDL_RenderPresent(ren);
        if (last != 0) {
            const Uint64 target = last + period, spin = freq / 500;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now + spin < target) {
                const Uint64 ns = (target - spin - now) * 1000000000ull / freq;
                struct timespec t = {(time_t)(ns / 1000000000ull), (long)(ns % 1000000000ull)};
                nanosleep(&t, NULL);
            }
            while (SDL_GetPerformanceCounter() < target) {
            }
        }
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE)
                return 0;
        last = SDL_GetPerformanceCounter();
    }
}
