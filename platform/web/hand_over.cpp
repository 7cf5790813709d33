// platform/web/hand_over.cpp -- the frame handed to the canvas: only the rows that changed since the frame
// drawn last, turned into the canvas's byte order four pixels at a time, then placed and scaled on a
// canvas in device pixels by the desktop's scaler
#include <wasm_simd128.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/front.h"
#include "platform/platform.h"
#include "platform/scale.h"
#include "platform/web/web.h"

namespace {

// The canvas takes bytes in the order red, green, blue, alpha.
std::uint32_t CanvasPixels[FrameWidth * FrameHeight];
RowBand Bands[MaxRowBands];
RowBand ScaledBands[MaxRowBands];

// The canvas covers the window in device pixels; the frame lies on it as on the desktop's screen. The
// picture grows only when the window does.
int CanvasWidth = 0, CanvasHeight = 0;
FrameRect Placed = {0, 0, FrameWidth, FrameHeight};
std::vector<std::uint32_t> Scaled;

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

// The scaler mixes each byte on its own but leaves the fourth at 0: the canvas wants it opaque.
void MakeOpaque(std::uint32_t* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        p[i] |= 0xFF000000u;
}

// Bands a few rows apart go as one: a put costs more than converting a few rows again.
constexpr int JoinGap = 8;
int JoinNearBands(RowBand* bands, int n)
{
    int m = 0;
    for (int i = 0; i < n; ++i) {
        RowBand* last = m > 0 ? &bands[m - 1] : nullptr;
        if (last != nullptr && bands[i].first - (last->first + last->count) < JoinGap)
            last->count = std::max(last->count, bands[i].first + bands[i].count - last->first);
        else
            bands[m++] = bands[i];
    }
    return m;
}

// True when the canvas took a new size (and was cleared by it).
bool FitCanvas()
{
    int size[2];
    WebCanvasSize(size, MaxScaledSide);
    if (size[0] == CanvasWidth && size[1] == CanvasHeight)
        return false;
    CanvasWidth = size[0];
    CanvasHeight = size[1];
    Placed = FitFrame(CanvasWidth, CanvasHeight);
    PrepareScale(Placed.w, Placed.h);
    Scaled.resize(std::size_t(Placed.w) * std::size_t(Placed.h));
    return true;
}

}  // namespace

void WebHandOver(const std::uint32_t* frame)
{
    const bool resized = FitCanvas();
    const bool lost = WebCanvasLost() != 0;
    if (resized || lost)
        ForgetShownFrame();
    const int n = JoinNearBands(Bands, TakeChangedRows(frame, Bands));
    int m = 0;
    for (int i = 0; i < n; ++i) {
        ConvertRows(frame, Bands[i]);
        const RowBand rows = ScaledRows(Bands[i]);
        if (rows.count == 0)
            continue;
        std::uint32_t* out = Scaled.data() + std::size_t(Placed.w) * std::size_t(rows.first);
        ScaleFrameRows(CanvasPixels, out, Placed.w, rows);
        MakeOpaque(out, std::size_t(Placed.w) * std::size_t(rows.count));
        ScaledBands[m++] = rows;
    }
    // Drawn also when nothing changed: the page counts the frames shown. Neighbouring bands of the
    // picture may overlap, where linear filtering mixes their frame rows.
    WebDrawFrame(CanvasPixels, Scaled.data(), Placed.x, Placed.y, Placed.w, Placed.h, ScaledBands,
                 JoinNearBands(ScaledBands, m), lost ? 1 : 0);
}

void WebPointToFrame(double x, double y, int* fx, int* fy)
{
    double box[4];
    WebCanvasPlace(box);
    if (CanvasWidth == 0)
        FitCanvas();
    if (!(box[2] > 0.0 && box[3] > 0.0))
        return;
    // Clamped as doubles: far outside a tiny canvas no int holds the position.
    auto device = [](double v, double from, double size, int pixels) {
        const double d = std::floor((v - from) * pixels / size);
        return int(d < -1e6 ? -1e6 : d > 1e6 ? 1e6 : d);
    };
    MapToFrame(Placed, device(x, box[0], box[2], CanvasWidth), device(y, box[1], box[3], CanvasHeight), fx,
               fy);
}
