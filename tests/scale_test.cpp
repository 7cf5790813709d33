// tests/scale_test.cpp -- the frame's place in a window, sharp scaling and the pointer's way back
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/scale.h"

namespace {

// Checks the scaler that fits an 800 x 600 frame into a window, and the mapping of window points
// back to frame pixels. Random or drawn frames pass through Scaled, and the results are held
// against two models built here: Reference, in doubles and with a small tolerance, and ExactScale,
// which must agree to the byte. ScaleFrame relies on what PrepareScale set up, and UseWideVectors
// sets a switch that stays as the last caller left it, so both come before the scaling they
// affect.
constexpr int W = 800, H = 600;

// The standard fixes mt19937's output, so a seed gives the same frame on each run. The top byte is
// cleared because ExactMix builds pixels without one and whole pixels are compared.
std::vector<std::uint32_t> RandomFrame(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint32_t> f(W * H);
    for (auto& p : f)
        p = random() & 0xFFFFFF;
    return f;
}

std::vector<std::uint32_t> Scaled(const std::vector<std::uint32_t>& frame, int w, int h)
{
    // ScaleFrame is told the row length but not the height, so the size must be prepared first.
    PrepareScale(w, h);
    // One pixel more than the picture needs stands guard behind the last row. The fill has a
    // non-zero top byte, so a pixel left unwritten also fails a comparison with the frame's
    // colours.
    std::vector<std::uint32_t> out(std::size_t(w) * h + 1, 0xDEADBEEF);
    ScaleFrame(frame.data(), out.data(), w);
    EXPECT_EQ(out.back(), 0xDEADBEEFu) << "wrote past " << w << " x " << h;
    out.pop_back();
    return out;
}

// Sharp scaling written out plainly in doubles: the frame magnified by the whole factor, then sampled
// with linear filtering at the target pixels' centres.
double Reference(const std::vector<std::uint32_t>& f, int w, int h, int x, int y, int shift)
{
    // 2133 x 1600 gives min(2, 2) = 2. Targets smaller than the frame divide to 0 and are raised
    // to 1.
    const int k = std::max(1, std::min(w / W, h / H));
    auto axis = [k](int i, int n, int src, int* a, int* b, double* t) {
        // The halves convert between indices and pixel centres: at width 1440 with k = 1, pixel 0
        // falls at 0.5 * 800 / 1440 - 0.5 = -0.22, which the clamp brings to 0.
        double u = (i + 0.5) * src * k / n - 0.5;
        u = std::clamp(u, 0.0, double(src * k - 1));
        // Dividing by k turns a magnified texel back into a frame pixel. With k = 2, u = 2.25
        // reads texels 2 and 3, both pixel 1, so nothing blends; u = 3.25 mixes pixels 1 and 2.
        const int t0 = int(u);
        *t = u - t0;
        *a = t0 / k, *b = std::min(t0 + 1, src * k - 1) / k;
    };
    int xa, xb, ya, yb;
    double tx, ty;
    axis(x, w, W, &xa, &xb, &tx);
    axis(y, h, H, &ya, &yb, &ty);
    auto c = [&](int px, int py) { return double((f[px + W * py] >> shift) & 255); };
    const double top = c(xa, ya) * (1 - tx) + c(xb, ya) * tx, bottom = c(xa, yb) * (1 - tx) + c(xb, yb) * tx;
    return top * (1 - ty) + bottom * ty;
}

// The scaler's own arithmetic, written out independently: per axis the texel position of a target
// pixel's centre in the whole-factor picture as an exact fraction, the second texel's weight rounded
// to 1/256; each frame row mixed across, then two such rows mixed down, each step dropping the
// fraction below 1/256.
struct Axis {
    // a and b are frame indices, equal where both texels lie in one frame pixel; weight is b's
    // share out of 256 and can round up to 256 itself.
    std::vector<int> a, b, weight;
};

Axis ExactAxis(int n, int source, int k)
{
    Axis t;
    const long long last = (long long)source * k - 1, den = 2LL * n;
    for (int i = 0; i < n; ++i) {
        // Doubling clears the halves of the centre formula. For n = 1440, source = 800, k = 1 and
        // i = 1 this is 960 over 2880, a third, and the weight comes out as 85.
        long long num = (2LL * i + 1) * source * k - n;  // over den
        num = std::clamp(num, 0LL, last * den);
        const long long t0 = num / den, rest = num - t0 * den;
        // Nearest 256th, halves up.
        t.weight.push_back(int((2 * rest * 256 + den) / (2 * den)));
        t.a.push_back(int(t0 / k));
        t.b.push_back(int(std::min(t0 + 1, last) / k));
    }
    return t;
}

std::uint32_t ExactMix(std::uint32_t p, std::uint32_t q, int w)
{
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        // The two shares add up to 256, so equal channels come back unchanged. Otherwise the
        // fraction is lost: 10 and 13 at weight 85 give 2815 >> 8 = 10, though the true value is
        // 10.996.
        const std::uint32_t c =
            (((p >> shift) & 255) * std::uint32_t(256 - w) + ((q >> shift) & 255) * w) >> 8;
        out |= c << shift;
    }
    return out;
}

std::vector<std::uint32_t> ExactScale(const std::vector<std::uint32_t>& f, int w, int h)
{
    const int k = std::max(1, std::min(w / W, h / H));
    const Axis cols = ExactAxis(w, W, k), rows = ExactAxis(h, H, k);
    // All 600 frame rows are mixed across before pairs are mixed down. Each pass truncates, so the
    // opposite order could give other bytes.
    std::vector<std::uint32_t> across(std::size_t(w) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < w; ++x)
            across[x + std::size_t(w) * y] =
                ExactMix(f[cols.a[x] + W * y], f[cols.b[x] + W * y], cols.weight[x]);
    std::vector<std::uint32_t> out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[x + std::size_t(w) * y] = ExactMix(across[x + std::size_t(w) * rows.a[y]],
                                                   across[x + std::size_t(w) * rows.b[y]], rows.weight[y]);
    return out;
}

}  // namespace

TEST(Scale, FitsTheFrameCentredWithItsAspect)
{
    struct Case {
        int tw, th;
        FrameRect want;
    };
    // The tighter side sets the size: at 1920 x 1080 the width is 1080 * 800 / 600 = 1440, which
    // leaves bars of 240. Odd leftovers round down, as in 925 / 2 = 462 for 100 x 1000.
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},     {1024, 768, {0, 0, 1024, 768}}, {1920, 1080, {240, 0, 1440, 1080}},
        {1280, 1024, {0, 32, 1280, 960}}, {640, 480, {0, 0, 640, 480}},   {3840, 2160, {480, 0, 2880, 2160}},
        {801, 600, {0, 0, 800, 600}},     {100, 1000, {0, 462, 100, 75}}, {1, 1, {0, 0, 1, 1}},
        {0, 600, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const FrameRect r = FitFrame(c.tw, c.th);
        EXPECT_EQ(r.x, c.want.x) << c.tw << " x " << c.th;
        EXPECT_EQ(r.y, c.want.y) << c.tw << " x " << c.th;
        EXPECT_EQ(r.w, c.want.w) << c.tw << " x " << c.th;
        EXPECT_EQ(r.h, c.want.h) << c.tw << " x " << c.th;
    }
}

TEST(Scale, WholeFactorsRepeatPixelsExactly)
{
    const auto frame = RandomFrame(1);
    EXPECT_EQ(Scaled(frame, W, H), frame);
    const auto twice = Scaled(frame, 2 * W, 2 * H);
    for (int y = 0; y < 2 * H; ++y)
        for (int x = 0; x < 2 * W; ++x)
            ASSERT_EQ(twice[x + 2 * W * y], frame[x / 2 + W * (y / 2)]) << x << "," << y;
}

TEST(Scale, WideAndNarrowVectorsAgree)
{
    const auto frame = RandomFrame(3);
    // The odd widths do not divide into whole vectors, so the ends of rows are compared too.
    for (auto s : {std::pair{1440, 1080}, {1025, 769}, {641, 481}, {2133, 1600}}) {
        UseWideVectors(false);
        const auto narrow = Scaled(frame, s.first, s.second);
        UseWideVectors(true);
        EXPECT_EQ(Scaled(frame, s.first, s.second), narrow) << s.first << " x " << s.second;
    }
}

TEST(Scale, MatchesSharpBilinearAtEverySize)
{
    const auto frame = RandomFrame(2);
    const int sizes[][2] = {{1440, 1080}, {1024, 768},  {1280, 960}, {640, 480},
                            {2133, 1600}, {2880, 2160}, {7, 5}};
    for (const auto& s : sizes) {
        const auto out = Scaled(frame, s[0], s[1]);
        int worst = 0;
        for (int y = 0; y < s[1]; y += 7)
            for (int x = 0; x < s[0]; x += 3)
                for (int shift : {0, 8, 16}) {
                    const int got = int((out[x + s[0] * y] >> shift) & 255);
                    // The cast drops the fraction, so the limit of 2 admits true differences just
                    // below 3.
                    const int d = int(std::abs(got - Reference(frame, s[0], s[1], x, y, shift)));
                    worst = std::max(worst, d);
                }
        EXPECT_LE(worst, 2) << s[0] << " x " << s[1];
    }
}

TEST(Scale, EveryByteOfWholeFramesIsTheExactArithmetic)
{
    // Factor 1 on a 1080-row screen, factor 2 on 1600 rows, and an odd size just past a whole factor;
    // both vector widths.
    const auto frame = RandomFrame(4);
    for (auto s : {std::pair{1440, 1080}, {2133, 1600}, {1025, 769}}) {
        const auto want = ExactScale(frame, s.first, s.second);
        for (bool wide : {false, true}) {
            UseWideVectors(wide);
            const auto got = Scaled(frame, s.first, s.second);
            // Starting past the end lets min keep the lowest wrong index, from which the message
            // derives column and row.
            std::size_t wrong = 0, first = got.size();
            for (std::size_t i = 0; i < got.size(); ++i)
                if (got[i] != want[i]) {
                    ++wrong;
                    first = std::min(first, i);
                }
            EXPECT_EQ(wrong, 0u) << s.first << " x " << s.second << (wide ? ", AVX2" : ", SSE2")
                                 << ": first at " << first % s.first << "," << first / s.first;
        }
    }
}

TEST(Scale, EveryStrokeKeepsItsWidth)
{
    // A one-pixel column at each of 40 places in the frame; on a 2.67 x screen every copy carries nearly
    // the same ink and a full-strength core, where plain nearest-neighbour gives two or three pixels
    // (510 or 765) by chance.
    std::vector<std::uint32_t> frame(W * H, 0);
    // The columns run from 10 to 751, 19 apart, so black separates the copies and also closes the
    // last one.
    for (int i = 0; i < 40; ++i)
        for (int y = 0; y < H; ++y)
            frame[10 + 19 * i + W * y] = 0xFFFFFF;
    const int w = 2133, h = 1600;
    const auto out = Scaled(frame, w, h);
    const int row = 800;
    std::vector<int> ink;
    int sum = 0, full = 0;
    for (int x = 0; x < w; ++x) {
        const int v = int(out[x + w * row] & 255);
        if (v == 0 && sum > 0) {
            ink.push_back(sum);
            EXPECT_GE(full, 1) << "a stroke with no full-strength pixel before " << x;
            sum = full = 0;
        }
        sum += v, full += v == 255;
    }
    ASSERT_EQ(ink.size(), 40u);
    const auto [lo, hi] = std::minmax_element(ink.begin(), ink.end());
    EXPECT_LE(*hi - *lo, 70) << "strokes from " << *lo << " to " << *hi;
    // One column's fair share is 255 * 2.67, or 679 in whole numbers.
    EXPECT_NEAR(*lo, 255 * 2133 / 800, 50);
}

TEST(Scale, OneColourStaysThatColour)
{
    const std::vector<std::uint32_t> frame(W * H, 0xFFFFFF);
    for (auto s : {std::pair{1440, 1080}, {640, 480}, {1279, 959}})
        for (std::uint32_t p : Scaled(frame, s.first, s.second))
            ASSERT_EQ(p, 0xFFFFFFu) << s.first << " x " << s.second;
}

TEST(Scale, PointerMapsBackToThePixelShown)
{
    struct Case {
        int tw, th;
    };
    for (const Case c : {Case{1920, 1080}, {1024, 768}, {1600, 1200}, {640, 480}, {1280, 1024}}) {
        const FrameRect r = FitFrame(c.tw, c.th);
        // Starting at -1 makes an output that was not written fail the first check.
        int fx = -1, fy = -1;
        MapToFrame(r, 0, 0, &fx, &fy);
        EXPECT_EQ(fx + fy, 0) << "top left bar at " << c.tw;
        // At 640 x 480 there are no bars, and a plain 639 * 800 / 640 would floor to 798, not the
        // 799 wanted here.
        MapToFrame(r, c.tw - 1, c.th - 1, &fx, &fy);
        EXPECT_EQ(fx, W - 1) << c.tw;
        EXPECT_EQ(fy, H - 1) << c.tw;
        // The centre of every frame pixel's scaled area leads back to that pixel.
        if (r.w < W)
            continue;
        for (int x = 0; x < W; ++x) {
            // At 1920 x 1080, x = 1 gives 240 + int(2.7) = 242. Shrunk pictures are skipped above
            // because they have fewer columns than the frame.
            const int sx = r.x + int((x + 0.5) * r.w / W);
            MapToFrame(r, sx, r.y, &fx, &fy);
            ASSERT_EQ(fx, x) << c.tw << " x " << c.th << " at " << sx;
        }
        for (int y = 0; y < H; ++y) {
            const int sy = r.y + int((y + 0.5) * r.h / H);
            MapToFrame(r, r.x, sy, &fx, &fy);
            ASSERT_EQ(fy, y) << c.tw << " x " << c.th << " at " << sy;
        }
    }
}
