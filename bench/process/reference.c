/* bench/process/reference.c -- the least an SDL2 program can do to show this magazine's frames:
   one unchanging 800 x 600 frame, uploaded and presented once per display refresh. */
#include <SDL.h>
#include <stdint.h>
#include <string.h>

enum { Width = 800, Height = 600 };

static Uint32 Frame[Width * Height];

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    for (int i = 0; i < Width * Height; ++i)
        Frame[i] = 0x00204060u + (Uint32)(i % Width) / 4u;

    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0)
        return 255;
    SDL_Window* win = SDL_CreateWindow("REFERENCE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       Width, Height, SDL_WINDOW_FULLSCREEN);
    if (win == NULL)
        return 255;
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC);
    if (ren == NULL)
        return 255;
    SDL_RenderSetLogicalSize(ren, Width, Height);
    SDL_Texture* tex =
        SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Width, Height);
    if (tex == NULL)
        return 255;

    /* The same pacing as the magazine's window: at most one frame per refresh, vsync or not. */
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / (Uint64)hz;
    Uint64 next = SDL_GetPerformanceCounter() + period;

    for (;;) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE)
                return 0;
        SDL_UpdateTexture(tex, NULL, Frame, Width * 4);
        SDL_RenderClear(ren);
        SDL_RenderCopy(ren, tex, NULL, NULL);
        SDL_RenderPresent(ren);
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next)
            SDL_Delay((Uint32)((next - now) * 1000 / freq));
        next += period;
        if (next + period < SDL_GetPerformanceCounter())
            next = SDL_GetPerformanceCounter() + period;
    }
}
