// shell/frame.cpp -- the frame buffers, the background copy, the clear and the blend
#include "shell/frame.h"

#include <cstring>

#include "assets/images.h"
#include "platform/large_pages.h"

namespace {
OnLargePages<Pixel, FramePixels> WorkStorage;
}  // namespace
// A reference to the array, not a pointer, so sizeof WorkBuffer below is the whole frame in bytes.
Pixel (&WorkBuffer)[FramePixels] = WorkStorage.items;

void PrepareWorkBuffer()
{
    PreferLargePages(WorkStorage);
}

void CopyBackground()
{
    std::memcpy(WorkBuffer, BackgroundBuffer, sizeof WorkBuffer);
}

void ClearWorkBuffer()
{
    std::memset(WorkBuffer, 0, sizeof WorkBuffer);
}

void BlendRect(int x, int y, int w, int h, int alpha, int red, int green, int blue)
{
    const std::uint32_t colour = std::uint32_t(alpha) << 24 | std::uint32_t(red) << 16 |
                                 std::uint32_t(green) << 8 | std::uint32_t(blue);
    const std::uint32_t a = colour >> 24;
    // The weights add up to 256, so a channel sum is at most 255 * 256 and fits 16 bits; red and
    // blue can share one word without carrying into each other.
    const std::uint32_t keep = 256 - a;
    // Both products are fixed for the whole rectangle; only the destination changes.
    const std::uint32_t redBlue = (colour & 0x00FF00FF) * a;
    const std::uint32_t greenOnly = (colour & 0x0000FF00) * a;
    for (int r = y; r <= y + h; ++r) {
        Pixel* d = WorkBuffer + x + ScreenWidth * r;
        for (int c = 0; c <= w; ++c) {
            const std::uint32_t p = d[c];
            // For red 200 at alpha 100 over 50: 200 * 100 + 50 * 156 = 27800, which the final
            // shift by 8 turns into 108.
            const std::uint32_t rb = (redBlue + (p & 0x00FF00FF) * keep) & 0xFF00FF00;
            const std::uint32_t g = (greenOnly + (p & 0x0000FF00) * keep) & 0x00FF0000;
            d[c] = (rb | g) >> 8;
        }
    }
}
