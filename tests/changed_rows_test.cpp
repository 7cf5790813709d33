// tests/changed_rows_test.cpp -- the rows a present finds changed, and scaling only those rows
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/front.h"
#include "platform/scale.h"
#include "tests/random_frame.h"

namespace {

// The print helpers and tests below build rows of W pixels, and the expected strings are written
// out for a frame of 600 rows.
constexpr int W = FrameWidth, H = FrameHeight;

using Frame = std::vector<std::uint32_t>;

// Takes the frame by value, so the caller's copy stays as it was. XOR with a nonzero colour
// changes each pixel of a listed row for certain, whatever it held; a row listed twice would be
// changed back.
Frame WithRows(Frame f, const std::vector<int>& rows, std::uint32_t colour)
{
    for (int y : rows)
        for (int x = 0; x < W; ++x)
            f[x + W * y] ^= colour;
    return f;
}

// Not a plain query: the call also makes f the frame shown, so a second call with the same frame
// finds nothing. The order of the calls in a test therefore decides what each one returns.
std::vector<RowBand> Taken(const Frame& f)
{
    RowBand bands[MaxRowBands];
    const int n = TakeChangedRows(f.data(), bands);
    return std::vector<RowBand>(bands, bands + n);
}

// Each band becomes "first+count " with a space after the last one too, so bands {10, 3} and {14,
// 1} read "10+3 14+1 " and no bands read "".
std::string Text(const std::vector<RowBand>& bands)
{
    std::string s;
    for (const RowBand& b : bands)
        s += std::to_string(b.first) + "+" + std::to_string(b.count) + " ";
    return s;
}

// Rows 1, 3, ... 599: 300 bands that never touch, as many separate bands as 600 rows can hold, so
// this tries the fullest band list.
std::vector<int> EveryOtherRow()
{
    std::vector<int> rows;
    for (int y = 1; y < H; y += 2)
        rows.push_back(y);
    return rows;
}

TEST(ChangedRows, AreTheBandsOfRowsThatDifferFromTheFrameShown)
{
    const Frame a = RandomFrame(1);
    ForgetShownFrame();
    EXPECT_EQ(Text(Taken(a)), "0+600 ") << "nothing shown yet: every row";
    struct Case {
        const char* name;
        std::vector<int> rows;  // changed against the frame shown before
        const char* bands;
    };
    // Has to outlive the cases, which keep only a pointer to its characters.
    std::string everyOther;
    for (int y = 1; y < H; y += 2)
        everyOther += std::to_string(y) + "+1 ";
    // A band ends at the first unchanged row: 10, 11, 12 and 14 give 10+3 and 14+1, because row 13
    // between them is the same.
    const Case cases[] = {
        {"the same frame", {}, ""},
        {"the top row", {0}, "0+1 "},
        {"the bottom row", {599}, "599+1 "},
        {"a run and a row one apart", {10, 11, 12, 14}, "10+3 14+1 "},
        {"both ends", {0, 1, 598, 599}, "0+2 598+2 "},
        {"every other row", EveryOtherRow(), everyOther.c_str()},
    };
    for (const Case& c : cases) {
        // Each case starts from a as the frame shown, whatever the case before left behind.
        ForgetShownFrame();
        Taken(a);
        EXPECT_EQ(Text(Taken(WithRows(a, c.rows, 0x010203))), c.bands) << c.name;
        // The frame taken is what is shown now: going back changes the same rows again.
        EXPECT_EQ(Text(Taken(a)), c.bands) << c.name << ", and back";
    }
    // Without the forgetting, the next take of a would give no band at all, since a is what is
    // shown.
    Taken(a);
    ForgetShownFrame();
    EXPECT_EQ(Text(Taken(a)), "0+600 ") << "forgotten: every row, even of the frame shown";
}

// Scaling only the picture rows of the changed bands over the old picture gives the new picture.
TEST(ChangedRows, ScalingOnlyTheirPictureRowsGivesTheWholeNewPicture)
{
    const Frame a = RandomFrame(2);
    // Both edges, neighbouring rows and rows one apart, so that bands whose picture rows lie close
    // together or at the picture's border are tried as well.
    const std::vector<int> changed = {0, 1, 3, 150, 151, 152, 299, 301, 450, 597, 599};
    const Frame b = WithRows(a, changed, 0x804020);
    // The frame's own size, whole and broken enlargements, and three reductions, where several
    // frame rows fall on one picture row.
    const int sizes[][2] = {{800, 600},  {1600, 1200}, {1440, 1080}, {1024, 768},
                            {1000, 750}, {640, 480},   {333, 250},   {2880, 2160}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        // Comes before the scaling calls and ScaledRows: none of them is given the picture's
        // height, so they depend on the size prepared here.
        PrepareScale(w, h);
        Frame want(std::size_t(w) * h), picture(std::size_t(w) * h);
        ScaleFrame(b.data(), want.data(), w);
        // The picture starts as the old frame, so a row that the bands miss keeps old pixels and
        // fails the comparison below.
        ScaleFrame(a.data(), picture.data(), w);
        ForgetShownFrame();
        Taken(a);
        int rowsScaled = 0;
        // Taken(b) runs once, before the first pass, and b then counts as shown; calling it again
        // inside the loop would find no changes.
        for (const RowBand& band : Taken(b)) {
            const RowBand rows = ScaledRows(band);
            ASSERT_GE(rows.first, 0);
            ASSERT_LE(rows.first + rows.count, h);
            // The source is the whole frame, but the target pointer already stands at the band's
            // first picture row.
            ScaleFrameRows(b.data(), picture.data() + std::size_t(w) * rows.first, w, rows);
            rowsScaled += rows.count;
        }
        for (int y = 0; y < h; ++y)
            ASSERT_TRUE(std::equal(want.begin() + std::ptrdiff_t(w) * y,
                                   want.begin() + std::ptrdiff_t(w) * (y + 1),
                                   picture.begin() + std::ptrdiff_t(w) * y))
                << w << " x " << h << ": picture row " << y << " is not the new frame's";
        // 11 of 600 rows changed, under 2 percent. A quarter of the height leaves room for the
        // neighbouring rows a band may touch, yet fails if the bands grow to most of the picture.
        EXPECT_LT(rowsScaled, h / 4) << w << " x " << h << ": far more rows than the changed ones show";
    }
}

// PrintRow is given no length, so the row must hold a full W pixels.
RowPrint PrintOf(const std::vector<std::uint32_t>& row)
{
    RowPrint p;
    PrintRow(row.data(), &p);
    return p;
}

// A row's print must change with any one pixel, wherever it stands, and with parts of the row that
// only change places, as a scroller's letters or a page's repeated art do.
TEST(ChangedRows, APrintChangesWithEveryPixelAndEveryPlace)
{
    const Frame random = RandomFrame(3);
    std::vector<std::uint32_t> stripes(W), black(W, 0);
    // Stripes 16 pixels wide, repeating every 32: pixels 0 to 15 are 0x203040, 16 to 31 white.
    for (int x = 0; x < W; ++x)
        stripes[x] = (x / 16) % 2 != 0 ? 0xFFFFFF : 0x203040;
    const std::vector<std::uint32_t> rows[] = {{random.begin(), random.begin() + W}, stripes, black};
    // The lowest bit of one channel, the highest of another, one bit in all three, and bit 24,
    // which lies above the colour channels: the print covers the whole 32-bit value.
    const std::uint32_t flips[] = {0x000001, 0x800000, 0x010101, 0x01000000};
    for (const auto& row : rows) {
        const RowPrint before = PrintOf(row);
        EXPECT_TRUE(SamePrint(before, PrintOf(row))) << "the same row, the same print";
        for (std::uint32_t flip : flips)
            for (int x = 0; x < W; ++x) {
                std::vector<std::uint32_t> changed = row;
                changed[x] ^= flip;
                ASSERT_FALSE(SamePrint(before, PrintOf(changed))) << "pixel " << x << " ^ " << std::hex << flip;
            }
    }
    // Swaps the runs starting at from and to; they must not overlap, and to + length may not pass
    // W. The halves just fit: 400 + 400 = 800.
    struct Move {
        const char* name;
        int from, to, length;  // pixels moved to another place in the row
    };
    const Move moves[] = {
        {"two neighbouring pixels swapped", 100, 101, 1},
        {"two 16-pixel runs swapped", 0, 16, 16},
        {"runs 256 pixels apart swapped", 32, 288, 16},
        {"the row's halves swapped", 0, 400, 400},
    };
    for (const Move& m : moves) {
        // The black row is left out, as swapping equal pixels never changes it.
        for (const auto& row : {rows[0], rows[1]}) {
            std::vector<std::uint32_t> moved = row;
            std::swap_ranges(moved.begin() + m.from, moved.begin() + m.from + m.length, moved.begin() + m.to);
            // Some swaps leave the stripes as they were: the runs at 32 and 288 are both dark (32
            // / 16 = 2 and 288 / 16 = 18, both even). An unchanged row rightly keeps its print, so
            // it is not compared.
            if (moved != row) {
                EXPECT_FALSE(SamePrint(PrintOf(row), PrintOf(moved))) << m.name;
            }
        }
    }
    std::vector<std::uint32_t> shifted(W);
    // 800 pixels hold 50 stripes, an even number, so the wrap keeps the pattern regular and every
    // pixel takes the other colour.
    for (int x = 0; x < W; ++x)
        shifted[x] = stripes[(x + 16) % W];
    EXPECT_FALSE(SamePrint(PrintOf(stripes), PrintOf(shifted))) << "stripes moved by their width";
}

}  // namespace
