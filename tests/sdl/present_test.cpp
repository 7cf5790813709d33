// tests/sdl/present_test.cpp -- the window-surface present on SDL's dummy driver: only changed rows sent,
// and the whole picture right after every frame, a repaint and a resize
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/scale.h"
#include "platform/sdl/present.h"
#include "tests/random_frame.h"

namespace {

using Frame = std::vector<std::uint32_t>;

class SdlPresent : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        unsetenv("QUORVANE_PRESENT");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = OpenPresentWindow("present", 0, 0, 1000, 700, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        ASSERT_EQ(CurrentPresentPath(), PresentPath::Surface);
    }
    void TearDown() override
    {
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // What the surface must hold: black, and the frame scaled into its place.
    void ExpectShown(const Frame& f, const char* when)
    {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_RGB888);
        const FrameRect r = FitFrame(s->w, s->h);
        PrepareScale(r.w, r.h);
        Frame picture(std::size_t(r.w) * r.h);
        ScaleFrame(f.data(), picture.data(), r.w);
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                const std::uint32_t want = inside ? picture[(x - r.x) + std::size_t(r.w) * (y - r.y)] : 0;
                ASSERT_EQ(row[x] & 0xFFFFFF, want)
                    << when << ": (" << x << ", " << y << ") of " << s->w << " x " << s->h;
            }
        }
    }

    SDL_Window* window = nullptr;
};

void Scribble(SDL_Window* window)
{
    SDL_Surface* s = SDL_GetWindowSurface(window);
    std::memset(s->pixels, 0x5A, std::size_t(s->pitch) * s->h);
}

TEST_F(SdlPresent, TheSurfaceHoldsEveryFrameWholeAfterChangesRepaintsAndResizes)
{
    Frame a = RandomFrame(1);
    PresentToWindow(a.data());
    ExpectShown(a, "the first frame");

    Frame b = a;
    for (int y : {0, 1, 2, 300, 599})
        for (int x = 0; x < FrameWidth; ++x)
            b[x + FrameWidth * y] ^= 0x00FF00;
    PresentToWindow(b.data());
    ExpectShown(b, "rows changed");

    // Unchanged rows are not sent again: what lies in the surface outside changed rows stays.
    Scribble(window);
    PresentToWindow(b.data());
    SDL_Surface* s = SDL_GetWindowSurface(window);
    EXPECT_EQ(static_cast<const Uint8*>(s->pixels)[s->pitch * (s->h / 2)], 0x5A)
        << "an unchanged frame was sent";

    // An expose: the picture is gone and all of it comes back, bars and all, with the same frame.
    RepaintWholeWindow();
    PresentToWindow(b.data());
    ExpectShown(b, "repainted");

    SDL_SetWindowSize(window, 640, 900);
    PresentToWindow(a.data());
    ExpectShown(a, "resized");
    PresentToWindow(b.data());
    ExpectShown(b, "rows changed after the resize");
}

}  // namespace
