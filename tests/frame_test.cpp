// tests/frame_test.cpp -- the blend against its worked values and the per-channel formula
#include <gtest/gtest.h>

#include <random>

#include "shell/frame.h"

namespace {

// Red in the high byte, blue in the low one. Each value must lie in 0..255, or it spills into its
// neighbour.
Pixel Rgb(int r, int g, int b)
{
    return Pixel(r) << 16 | Pixel(g) << 8 | Pixel(b);
}

// The extents are inclusive, so 0 and 0 cover one pixel. The mask drops the top byte, which is not
// compared.
Pixel BlendOne(Pixel under, int alpha, int r, int g, int b)
{
    WorkBuffer[0] = under;
    BlendRect(0, 0, 0, 0, alpha, r, g, b);
    return WorkBuffer[0] & 0xFFFFFF;
}

}  // namespace

TEST(BlendRect, WorkedValues)
{
    // Red: (120 * 100 + 255 * 156) / 256 = 51780 / 256, cut down to 202.
    EXPECT_EQ(BlendOne(Rgb(255, 255, 255), 100, 120, 40, 40), Rgb(202, 171, 171));
    EXPECT_EQ(BlendOne(Rgb(0, 0, 0), 100, 120, 40, 40), Rgb(46, 15, 15));
    EXPECT_EQ(BlendOne(Rgb(16, 32, 48), 70, 250, 100, 100), Rgb(79, 50, 62));
    EXPECT_EQ(BlendOne(Rgb(1, 2, 3), 0, 250, 100, 100), Rgb(1, 2, 3));
}

TEST(BlendRect, MatchesThePerChannelFormula)
{
    // A fixed seed repeats the same colours each run; alpha stays within 0..127.
    std::mt19937 random(24);
    for (int i = 0; i < 100000; ++i) {
        const Pixel d = random() & 0xFFFFFF;
        const int a = random() % 128, r = random() % 256, g = random() % 256, b = random() % 256;
        auto channel = [&](int c, int shift) {
            const int dc = (d >> shift) & 255;
            return Pixel((c * a + dc * (256 - a)) / 256) << shift;
        };
        ASSERT_EQ(BlendOne(d, a, r, g, b), channel(r, 16) | channel(g, 8) | channel(b, 0))
            << "d=" << d << " a=" << a;
    }
}

TEST(BlendRect, CoversTheInclusiveRectangleOnly)
{
    // On black, white at alpha 100 gives 99 per channel, so nonzero means touched.
    ClearWorkBuffer();
    BlendRect(10, 20, 13, 30, 100, 255, 255, 255);
    int touched = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            // 13 and 30 are extents, not corners: columns 10 to 23 and rows 20 to 50, 14 * 31
            // pixels.
            const bool inside = x >= 10 && x <= 23 && y >= 20 && y <= 50;
            touched += WorkBuffer[x + ScreenWidth * y] != 0;
            ASSERT_EQ(WorkBuffer[x + ScreenWidth * y] != 0, inside) << x << "," << y;
        }
    EXPECT_EQ(touched, 14 * 31);
}
