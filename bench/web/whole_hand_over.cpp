// bench/web/whole_hand_over.cpp -- the browser's hand-over as it was before it sent changed rows only,
// kept as the benchmark's measure of what was; CMake builds this file without vectors
#include "bench/web/whole_hand_over.h"

#include "platform/front.h"
#include "platform/web/web.h"

namespace {
std::uint32_t CanvasPixels[FrameWidth * FrameHeight];
}  // namespace

void WholeHandOver(const std::uint32_t* frame)
{
    for (int i = 0; i < FrameWidth * FrameHeight; ++i) {
        const std::uint32_t p = frame[i];
        CanvasPixels[i] = 0xFF000000u | (p & 0x0000FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
    }
    const RowBand whole = {0, FrameHeight};
    WebDrawFrame(CanvasPixels, CanvasPixels, 0, 0, FrameWidth, FrameHeight, &whole, 1, 0);
}
