// platform/scale.cpp -- sharp scaling of the frame: whole-factor nearest-neighbour, then linear
#include "platform/scale.h"

#include <cstddef>
#include <cstring>
#ifdef __SSE2__
#include <immintrin.h>
#endif

#include "platform/platform.h"

namespace {

// Per target column or row: the two frame pixels it mixes and the second one's weight in 1/256.
struct Tap {
    int a, b, weight;
};

Tap Columns[MaxScaledSide];
Tap Rows[MaxScaledSide];
// Across a row each target pixel mixes a frame pixel and the one right of it: where they are the
// pair read, and their weights four times each (blue, green, red, unused) as 16-bit lanes.
int PairStart[MaxScaledSide];
alignas(16) std::uint16_t PairWeights[MaxScaledSide][8];
int ScaledWidth = 0, ScaledHeight = 0;
// Per frame row, the first and last rows of the picture that show it (first > last: none do).
int FirstShowing[FrameHeight], LastShowing[FrameHeight];
bool Identity = false;  // 800 x 600: rows are copied as they are

// Two rows already scaled across, reused by the target rows that fall between the same frame rows.
std::uint32_t Across[2][MaxScaledSide];
int AcrossRow[2] = {-1, -1};

int Factor(int w, int h)
{
    const int k = w / FrameWidth < h / FrameHeight ? w / FrameWidth : h / FrameHeight;
    return k < 1 ? 1 : k;
}

// Linear filtering of the frame magnified k times, sampled at the centres of n target pixels: the
// same taps a texture of the whole-factor picture gives with linear filtering.
void BuildTaps(Tap* taps, int n, int source, int k)
{
    const long long scaled = (long long)source * k;
    for (int i = 0; i < n; ++i) {
        // Texel coordinate (2i + 1) * scaled / 2n - 1/2, kept as a fraction over 2n.
        long long num = (2LL * i + 1) * scaled - n;
        if (num < 0)
            num = 0;
        long long t0 = num / (2LL * n);
        long long frac = num % (2LL * n);
        if (t0 >= scaled - 1)
            t0 = scaled - 1, frac = 0;
        int weight = int((frac * 256 + n) / (2LL * n));
        int a = int(t0 / k), b = int((t0 + 1) / k);
        if (weight == 256)
            a = b, weight = 0;
        if (a == b || weight == 0)
            b = a, weight = 0;
        taps[i] = {a, b, weight};
    }
}

inline std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t w)
{
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb = (((p & 0xFF00FFu) * v + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((p & 0x00FF00u) * v + (q & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return rb | g;
}

#ifdef __SSE2__

// Two target pixels per step: each one's pair widened to 16-bit lanes, weighted, the halves summed.
void ScaleAcross(const std::uint32_t* row, std::uint32_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 2 <= ScaledWidth; x += 2) {
        const __m128i p = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + PairStart[x]));
        const __m128i q = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + PairStart[x + 1]));
        const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero),
                                           _mm_load_si128(reinterpret_cast<const __m128i*>(PairWeights[x])));
        const __m128i hi = _mm_mullo_epi16(
            _mm_unpacklo_epi8(q, zero), _mm_load_si128(reinterpret_cast<const __m128i*>(PairWeights[x + 1])));
        const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi));
        const __m128i px = _mm_packus_epi16(_mm_srli_epi16(sum, 8), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), px);
    }
    for (; x < ScaledWidth; ++x) {
        const Tap& t = Columns[x];
        out[x] = Mix(row[t.a], row[t.b], std::uint32_t(t.weight));
    }
}

void MixRows(const std::uint32_t* p, const std::uint32_t* q, std::uint32_t w, std::uint32_t* out, int n)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i wq = _mm_set1_epi16(short(w)), wp = _mm_set1_epi16(short(256 - w));
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + x));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wp),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wq));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wp),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wq));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
    }
    for (; x < n; ++x)
        out[x] = Mix(p[x], q[x], w);
}

#ifdef __x86_64__
#define QUORVANE_AVX2 1

// The same with AVX2, where the processor has it: four target pixels per step across, eight down.
__attribute__((target("avx2"))) void ScaleAcrossAvx2(const std::uint32_t* row, std::uint32_t* out)
{
    const __m256i zero = _mm256_setzero_si256();
    auto pair = [row](int x) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + PairStart[x]));
    };
    auto weights = [](int x) { return _mm_load_si128(reinterpret_cast<const __m128i*>(PairWeights[x])); };
    int x = 0;
    for (; x + 4 <= ScaledWidth; x += 4) {
        // Lanes: pixels x, x + 1 in the low half, x + 2, x + 3 in the high half.
        const __m256i v = _mm256_set_m128i(_mm_unpacklo_epi64(pair(x + 2), pair(x + 3)),
                                           _mm_unpacklo_epi64(pair(x), pair(x + 1)));
        const __m256i a =
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), _mm256_set_m128i(weights(x + 2), weights(x)));
        const __m256i b = _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero),
                                             _mm256_set_m128i(weights(x + 3), weights(x + 1)));
        const __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(a, b), _mm256_unpackhi_epi64(a, b));
        const __m256i px = _mm256_packus_epi16(_mm256_srli_epi16(sum, 8), zero);
        // Each half holds its two pixels in its low 64 bits.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm256_castsi256_si128(_mm256_permute4x64_epi64(px, 0x08)));
    }
    for (; x < ScaledWidth; ++x) {
        const Tap& t = Columns[x];
        out[x] = Mix(row[t.a], row[t.b], std::uint32_t(t.weight));
    }
}

__attribute__((target("avx2"))) void MixRowsAvx2(const std::uint32_t* p, const std::uint32_t* q,
                                                 std::uint32_t w, std::uint32_t* out, int n)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wq = _mm256_set1_epi16(short(w)), wp = _mm256_set1_epi16(short(256 - w));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + x));
        const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), wp),
                                            _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wq));
        const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), wp),
                                            _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), wq));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8)));
    }
    for (; x < n; ++x)
        out[x] = Mix(p[x], q[x], w);
}
#endif

#else

void ScaleAcross(const std::uint32_t* row, std::uint32_t* out)
{
    for (int x = 0; x < ScaledWidth; ++x) {
        const Tap& t = Columns[x];
        out[x] = Mix(row[t.a], row[t.b], std::uint32_t(t.weight));
    }
}

void MixRows(const std::uint32_t* p, const std::uint32_t* q, std::uint32_t w, std::uint32_t* out, int n)
{
    for (int x = 0; x < n; ++x)
        out[x] = Mix(p[x], q[x], w);
}

#endif

using AcrossFn = void (*)(const std::uint32_t*, std::uint32_t*);
using DownFn = void (*)(const std::uint32_t*, const std::uint32_t*, std::uint32_t, std::uint32_t*, int);
AcrossFn AcrossStep = ScaleAcross;
DownFn Down = MixRows;
bool Chosen = false;

const std::uint32_t* RowAcross(const std::uint32_t* frame, int y)
{
    for (int i = 0; i < 2; ++i)
        if (AcrossRow[i] == y)
            return Across[i];
    // Target rows go down the frame, so the row further up is the one no longer needed.
    const int slot = AcrossRow[0] < AcrossRow[1] ? 0 : 1;
    AcrossStep(frame + FrameWidth * y, Across[slot]);
    AcrossRow[slot] = y;
    return Across[slot];
}

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace

FrameRect FitFrame(int targetWidth, int targetHeight)
{
    if (targetWidth < 1 || targetHeight < 1)
        return {0, 0, 0, 0};
    int w = targetWidth, h = targetHeight;
    // Widths and heights in 4:3, rounded to the nearest pixel.
    if ((long long)targetWidth * FrameHeight > (long long)targetHeight * FrameWidth)
        w = int(((long long)targetHeight * FrameWidth * 2 + FrameHeight) / (2LL * FrameHeight));
    else
        h = int(((long long)targetWidth * FrameHeight * 2 + FrameWidth) / (2LL * FrameWidth));
    w = Clamp(w, 1, targetWidth), h = Clamp(h, 1, targetHeight);
    return {(targetWidth - w) / 2, (targetHeight - h) / 2, w, h};
}

void UseWideVectors(bool wide)
{
    AcrossStep = ScaleAcross, Down = MixRows;
    Chosen = true;
#ifdef QUORVANE_AVX2
    if (wide && __builtin_cpu_supports("avx2"))
        AcrossStep = ScaleAcrossAvx2, Down = MixRowsAvx2;
#else
    (void)wide;
#endif
}

void PrepareScale(int w, int h)
{
    if (!Chosen)
        UseWideVectors(true);
    w = Clamp(w, 1, MaxScaledSide), h = Clamp(h, 1, MaxScaledSide);
    const int k = Factor(w, h);
    BuildTaps(Columns, w, FrameWidth, k);
    BuildTaps(Rows, h, FrameHeight, k);
    for (int x = 0; x < w; ++x) {
        int a = Columns[x].a, weight = Columns[x].weight;
        if (a == FrameWidth - 1)
            a = FrameWidth - 2, weight = 256;  // the last pixel read as the pair's second
        PairStart[x] = a;
        for (int i = 0; i < 4; ++i)
            PairWeights[x][i] = std::uint16_t(256 - weight), PairWeights[x][4 + i] = std::uint16_t(weight);
    }
    for (int y = 0; y < FrameHeight; ++y)
        FirstShowing[y] = h, LastShowing[y] = -1;
    for (int y = 0; y < h; ++y) {
        const int last = Rows[y].weight != 0 ? Rows[y].b : Rows[y].a;
        for (int r = Rows[y].a; r <= last; ++r) {
            if (y < FirstShowing[r])
                FirstShowing[r] = y;
            LastShowing[r] = y;
        }
    }
    ScaledWidth = w, ScaledHeight = h;
    Identity = w == FrameWidth && h == FrameHeight;
    AcrossRow[0] = AcrossRow[1] = -1;
}

void ScaleFrame(const std::uint32_t* frame, std::uint32_t* out, int pitch)
{
    ScaleFrameRows(frame, out, pitch, {0, ScaledHeight});
}

RowBand ScaledRows(RowBand frameRows)
{
    int first = ScaledHeight, last = -1;
    const int end = frameRows.first + frameRows.count;
    for (int y = frameRows.first < 0 ? 0 : frameRows.first; y < end && y < FrameHeight; ++y) {
        if (FirstShowing[y] < first)
            first = FirstShowing[y];
        if (LastShowing[y] > last)
            last = LastShowing[y];
    }
    return first <= last ? RowBand{first, last - first + 1} : RowBand{0, 0};
}

void ScaleFrameRows(const std::uint32_t* frame, std::uint32_t* out, int pitch, RowBand rows)
{
    const int first = Clamp(rows.first, 0, ScaledHeight);
    const int end = Clamp(rows.first + rows.count, first, ScaledHeight);
    if (Identity) {
        for (int y = first; y < end; ++y)
            std::memcpy(out + std::ptrdiff_t(pitch) * (y - first), frame + FrameWidth * y,
                        FrameWidth * sizeof *frame);
        return;
    }
    AcrossRow[0] = AcrossRow[1] = -1;  // the frame changed since the last call
    for (int y = first; y < end; ++y) {
        const Tap& t = Rows[y];
        std::uint32_t* dst = out + std::ptrdiff_t(pitch) * (y - first);
        const std::uint32_t* p = RowAcross(frame, t.a);
        if (t.weight == 0) {
            std::memcpy(dst, p, std::size_t(ScaledWidth) * sizeof *dst);
            continue;
        }
        const std::uint32_t* q = RowAcross(frame, t.b);
        Down(p, q, std::uint32_t(t.weight), dst, ScaledWidth);
    }
}

void MapToFrame(const FrameRect& r, int x, int y, int* fx, int* fy)
{
    if (r.w < 1 || r.h < 1) {
        *fx = *fy = 0;
        return;
    }
    // The frame pixel under the centre of the target pixel.
    const long long u = ((2LL * (x - r.x) + 1) * FrameWidth) / (2LL * r.w);
    const long long v = ((2LL * (y - r.y) + 1) * FrameHeight) / (2LL * r.h);
    *fx = x < r.x ? 0 : int(u > FrameWidth - 1 ? FrameWidth - 1 : u);
    *fy = y < r.y ? 0 : int(v > FrameHeight - 1 ? FrameHeight - 1 : v);
}
