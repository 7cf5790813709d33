// platform/web/hand_over.cpp -- the frame handed to the canvas: only the rows that changed since the frame
// drawn last, turned into the canvas's byte order four pixels at a time
#include <wasm_simd128.h>

#include <cstdint>

#include "platform/front.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

// The canvas takes bytes in the order red, green, blue, alpha.
std::uint32_t CanvasPixels[FrameWidth * FrameHeight];
RowBand Bands[MaxRowBands];

// 0x00RRGGBB lies in memory as blue, green, red, unused; the canvas wants red, green, blue, 255. A row
// is 200 groups of four pixels, each one byte shuffle.
static_assert(FrameWidth % 4 == 0);
void ConvertRows(const std::uint32_t* frame, RowBand rows)
{
    const v128_t opaque = wasm_i32x4_splat(int(0xFF000000u));
    const int end = FrameWidth * (rows.first + rows.count);
    for (int i = FrameWidth * rows.first; i < end; i += 4) {
        const v128_t p = wasm_v128_load(frame + i);
        const v128_t swapped = wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        wasm_v128_store(CanvasPixels + i, wasm_v128_or(swapped, opaque));
    }
}

// Bands a few rows apart go as one: a put costs more than converting a few rows again.
constexpr int JoinGap = 8;
int JoinNearBands(int n)
{
    int m = 0;
    for (int i = 0; i < n; ++i) {
        RowBand* last = m > 0 ? &Bands[m - 1] : nullptr;
        if (last != nullptr && Bands[i].first - (last->first + last->count) < JoinGap)
            last->count = Bands[i].first + Bands[i].count - last->first;
        else
            Bands[m++] = Bands[i];
    }
    return m;
}

}  // namespace

void WebHandOver(const std::uint32_t* frame)
{
    if (WebCanvasLost() != 0)
        ForgetShownFrame();
    const int n = JoinNearBands(TakeChangedRows(frame, Bands));
    for (int i = 0; i < n; ++i)
        ConvertRows(frame, Bands[i]);
    // Drawn also when nothing changed: the page counts the frames shown.
    WebDrawFrame(CanvasPixels, Bands, n);
}
