// tests/e2e/gl_bars.cpp -- the GL present path drawing a white frame into a window painted magenta
// first, so a bar it leaves uncleared shows; the caller grabs the screen
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/present.h"

// Usage: quorvane-gl-bars (on an X display). Covers the screen with a borderless window on the GL
// path, prints "presented" once the frame is shown and waits until stdin closes.
int main()
{
    setenv("QUORVANE_PRESENT", "gl", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(0, &screen) != 0)
        return 2;
    SDL_Window* window = OpenPresentWindow("gl bars", 0, 0, screen.w, screen.h, SDL_WINDOW_BORDERLESS);
    SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
    if (renderer == nullptr || CurrentPresentPath() != PresentPath::Gl) {
        std::fprintf(stderr, "no GL path: %s\n", SDL_GetError());
        return 2;
    }
    // Every buffer of the swap chain magenta, then the frame presented as often.
    for (int i = 0; i < 3; ++i) {
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    const std::vector<std::uint32_t> frame(std::size_t(FrameWidth) * FrameHeight, 0xFFFFFF);
    for (int i = 0; i < 3; ++i)
        PresentToWindow(frame.data());
    std::printf("presented\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
