// platform/web/hand_over.cpp -- the frame handed to the canvas: only the rows that changed since the frame
// shown last, turned into the canvas's byte order four pixels at a time as they are found, then placed and
// scaled on a canvas in device pixels by the desktop's scaler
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

// The frame shown last, as the program drew it, and as the canvas was given it: red, green, blue, alpha.
// A new frame is compared with the first (the comparison needs no turning of bytes), and a row found
// changed is turned into the second at once, while it is still in the cache.
std::uint32_t Shown[FrameWidth * FrameHeight];
std::uint32_t CanvasPixels[FrameWidth * FrameHeight];
bool ShownKnown = false;
RowBand Bands[MaxRowBands];
RowBand ScaledBands[MaxRowBands];

// The canvas covers the window in device pixels; the frame lies on it as on the desktop's screen. The
// picture grows only when the window does; at 800 x 600 the canvas is given the frame itself.
int CanvasWidth = 0, CanvasHeight = 0;
FrameRect Placed = {0, 0, FrameWidth, FrameHeight};
bool Unscaled = true;
std::vector<std::uint32_t> Scaled;

// Sixteen pixels a step, with WebAssembly's vectors: the C library's memcmp costs as much as the whole
// hand-over besides.
static_assert(FrameWidth % 16 == 0);
bool RowChanged(const std::uint32_t* a, const std::uint32_t* b)
{
    for (int x = 0; x < FrameWidth; x += 16) {
        v128_t d = wasm_v128_xor(wasm_v128_load(a + x), wasm_v128_load(b + x));
        d = wasm_v128_or(d, wasm_v128_xor(wasm_v128_load(a + x + 4), wasm_v128_load(b + x + 4)));
        d = wasm_v128_or(d, wasm_v128_xor(wasm_v128_load(a + x + 8), wasm_v128_load(b + x + 8)));
        d = wasm_v128_or(d, wasm_v128_xor(wasm_v128_load(a + x + 12), wasm_v128_load(b + x + 12)));
        if (wasm_v128_any_true(d))
            return true;
    }
    return false;
}

// 0x00RRGGBB lies in memory as blue, green, red, unused; the canvas wants red, green, blue, 255: one
// byte shuffle per four pixels, and the row kept as shown beside.
void TakeRow(const std::uint32_t* row, std::uint32_t* shown, std::uint32_t* canvas, int n)
{
    for (int x = 0; x < n; x += 4) {
        const v128_t p = wasm_v128_load(row + x);
        wasm_v128_store(shown + x, p);
        wasm_v128_store(canvas + x, wasm_v128_or(wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8,
                                                                    11, 14, 13, 12, 15),
                                                 wasm_i32x4_const_splat(int(0xFF000000u))));
    }
}

// The scaler's plain steps leave the fourth byte at 0: the canvas wants it opaque.
void MakeOpaque(std::uint32_t* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        p[i] |= 0xFF000000u;
}

// Bands a few rows apart go as one put: a put costs more than putting a few rows again.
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
    Unscaled = Placed.w == FrameWidth && Placed.h == FrameHeight;
    PrepareScale(Placed.w, Placed.h);
    Scaled.resize(Unscaled ? 0 : std::size_t(Placed.w) * std::size_t(Placed.h));
    return true;
}

}  // namespace

void WebForgetCanvas()
{
    ShownKnown = false;
}

int WebTakeChangedRows(const std::uint32_t* frame, RowBand* bands)
{
    if (!ShownKnown) {
        TakeRow(frame, Shown, CanvasPixels, FrameWidth * FrameHeight);
        ShownKnown = true;
        bands[0] = {0, FrameHeight};
        return 1;
    }
    int n = 0;
    for (int y = 0; y < FrameHeight; ++y) {
        const int at = FrameWidth * y;
        if (!RowChanged(frame + at, Shown + at))
            continue;
        TakeRow(frame + at, Shown + at, CanvasPixels + at, FrameWidth);
        if (n > 0 && bands[n - 1].first + bands[n - 1].count == y)
            ++bands[n - 1].count;
        else
            bands[n++] = {y, 1};
    }
    return n;
}

void WebHandOver(const std::uint32_t* frame)
{
    const bool resized = FitCanvas();
    const bool lost = WebCanvasLost() != 0;
    if (resized || lost)
        WebForgetCanvas();
    const int n = WebTakeChangedRows(frame, Bands);
    // Drawn also when nothing changed: the page counts the frames shown.
    if (Unscaled) {
        WebDrawFrame(CanvasPixels, CanvasPixels, Placed.x, Placed.y, Placed.w, Placed.h, Bands,
                     JoinNearBands(Bands, n), lost ? 1 : 0);
        return;
    }
    // Only the rows that changed are scaled; the picture's bands are joined for the puts.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const RowBand rows = ScaledRows(Bands[i]);
        if (rows.count == 0)
            continue;
        std::uint32_t* out = Scaled.data() + std::size_t(Placed.w) * std::size_t(rows.first);
        ScaleFrameRows(CanvasPixels, out, Placed.w, rows);
        MakeOpaque(out, std::size_t(Placed.w) * std::size_t(rows.count));
        ScaledBands[m++] = rows;
    }
    // Neighbouring bands of the picture may overlap, where linear filtering mixes their frame rows.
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
