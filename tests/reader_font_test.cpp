// tests/reader_font_test.cpp -- tints to the exact rounding, opaque and transparent cells, clipping
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "assets/reader_font.h"
#include "content/issue.h"
#include "shell/frame.h"
#include "tests/owned_state.h"

namespace {

// Packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7, so Rgb(252, 254, 252) is
// 0xFCFEFC. Components must be 0 to 255, as a larger one would spill into its neighbour.
Pixel Rgb(int r, int g, int b)
{
    return Pixel(r) << 16 | Pixel(g) << 8 | Pixel(b);
}

// Independent of floating point: the double's exact binary value times v, halves to even.
int ExactScale(int v, double factor)
{
    int exponent = 0;
    const double mantissa = std::frexp(factor, &exponent);  // factor = mantissa * 2^exponent
    // The mantissa lies in [0.5, 1) and has 53 significant bits, so scaling it by 2^53 gives a
    // whole number and loses nothing.
    const auto m = static_cast<unsigned long long>(std::ldexp(mantissa, 53));
    // For 0.7 and 0.5 the exponent is 0 and the shift 53; for 1.0 it is 1 and the shift 52.
    const int shift = 53 - exponent;  // factor = m / 2^shift
    // m is below 2^53 and a component below 2^8, so the product stays under 2^61 and cannot
    // overflow 64 bits.
    const unsigned long long product = m * static_cast<unsigned long long>(v);
    const unsigned long long whole = product >> shift;
    // The bits shifted out are the fraction, and half is one half on the same scale. 5 x 0.5 gives
    // whole 2 and rest equal to half; 2 is even, so it stays 2. 7 x 0.5 gives whole 3 with the
    // same tie; 3 is odd, so it becomes 4.
    const unsigned long long rest = product - (whole << shift), half = 1ull << (shift - 1);
    if (rest > half || (rest == half && (whole & 1)))
        return int(whole + 1);
    return int(whole);
}

}  // namespace

TEST(ReaderTint, ScaleRoundsTheExactProductHalvesToEven)
{
    struct Case {
        int value;
        double factor;
        int expected;
    };
    const Case cases[] = {
        {5, 0.7, 3},     // 5 x 0.7 in doubles is 3.5; the exact product is just below it
        {5, 0.5, 2},     {7, 0.5, 4},     {3, 0.5, 2},     {254, 0.7, 178}, {252, 0.7, 176},
        {254, 0.8, 203}, {252, 0.5, 126}, {255, 0.7, 178}, {0, 0.7, 0},     {255, 1.0, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleComponent(c.value, c.factor), c.expected) << c.value << " x " << c.factor;
    // The table above holds hand-picked ties and near ties; this sweep covers all 256 component
    // values under three factors against the integer arithmetic.
    for (double f : {0.7, 0.8, 0.5})
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(ScaleComponent(v, f), ExactScale(v, f)) << v << " x " << f;
}

TEST(ReaderTint, FullStrokeUnderEveryCode)
{
    // Entry 0 only fills the slot so that the index is the colour code. Code 9 shows three factors
    // at once: 252 stays, 254 x 0.8 = 203.2 gives 203, and 252 x 0.5 gives 126.
    const Pixel expected[ColourCodeCount + 1] = {
        0,
        Rgb(252, 254, 252), Rgb(252, 178, 176), Rgb(176, 254, 176), Rgb(176, 178, 252),
        Rgb(176, 178, 176), Rgb(252, 254, 176), Rgb(252, 178, 252), Rgb(176, 254, 252),
        Rgb(252, 203, 126), Rgb(252, 254, 126),
    };
    for (int code = 1; code <= ColourCodeCount; ++code)
        EXPECT_EQ(TintPixel(252, 254, 252, code), expected[code]) << "code " << code;
}

TEST(ReaderTint, BuiltFromTheIssuePalette)
{
    // 768 bytes are 256 entries of three; the size must be checked before bytes 21 to 23 are read
    // below.
    ASSERT_GE(IssueReaderFontPalette.size, 768) << "the program carries no reader font palette";
    BuildTintTable();
    const unsigned char* p = IssueReaderFontPalette.bytes;
    // Entry 7 starts at byte 3 x 7 = 21. The expected tints below are worked out from this colour,
    // so the test stops here if the palette has another.
    ASSERT_EQ(Rgb(p[21], p[22], p[23]), Rgb(252, 254, 252)) << "entry 7 is the full stroke";
    EXPECT_EQ(TintTable[7][1], Rgb(252, 254, 252));
    EXPECT_EQ(TintTable[7][2], Rgb(252, 178, 176));
    EXPECT_EQ(TintTable[7][9], Rgb(252, 203, 126));
    EXPECT_EQ(TintTable[7][10], Rgb(252, 254, 126));
    // Entry 0 must stay black under each code, because opaque text writes it as the paper of the
    // cell.
    for (int code = 1; code <= ColourCodeCount; ++code)
        EXPECT_EQ(TintTable[0][code], 0u);
    EXPECT_EQ(std::memcmp(ReaderFont, IssueReaderFontSheet.bytes, sizeof ReaderFont), 0);
}

// The drawing tests use their own sheet and tints, so any art passes and every written pixel
// tells which cell pixel and code it came from.
class ReaderGlyph : public ::testing::Test {
protected:
    // The low byte is 0 and the rest is not, while the fixture's tints are either 0 or end in 1. A
    // written pixel can therefore never look untouched.
    static constexpr Pixel Untouched = 0xDEAD00;
    // The left column of the A in the sheet: 9 x (65 - 32) + 1 = 298.
    static constexpr int Column = 9 * ('A' - 32) + 1;

    void SetUp() override
    {
        std::memcpy(savedFont_, ReaderFont, sizeof ReaderFont);
        std::memcpy(savedTints_, TintTable, sizeof TintTable);
        // Nine neighbouring pixels run through all eight entries 0 to 7, so each row of an A has
        // an entry 0 for the transparent codes to skip. Each row down shifts the pattern by one,
        // since 9 mod 8 is 1, so a wrong row shows as well as a wrong column.
        for (int r = 0; r < ReaderFontHeight; ++r)
            for (int c = 0; c < ReaderFontWidth; ++c)
                Owned::ReaderFont[r * ReaderFontWidth + c] = std::uint8_t((r * 9 + c) % 8);
        // Blank cells for the space and code 255, as in the art.
        for (int r = 0; r < ReaderFontHeight; ++r)
            for (int c = 0; c < 9; ++c)
                Owned::ReaderFont[r * ReaderFontWidth + 1 + c] =
                    Owned::ReaderFont[r * ReaderFontWidth + 2008 + c] = 0;
        // The code goes to bits 16 and up, the entry to bits 8 to 15, and the low bit keeps every
        // nonzero entry from being black: entry 5 under code 9 is 0x090501.
        for (int e = 0; e < 256; ++e)
            for (int code = 0; code <= ColourCodeCount; ++code)
                Owned::TintTable[e][code] = e == 0 ? 0 : Pixel(code << 16 | e << 8 | 1);
        Fill(Untouched);
    }
    // The sheet and the tints are shared by the whole test program, so the real ones must come
    // back or later tests would read this pattern.
    void TearDown() override
    {
        std::memcpy(Owned::ReaderFont, savedFont_, sizeof Owned::ReaderFont);
        std::memcpy(Owned::TintTable, savedTints_, sizeof Owned::TintTable);
    }

    static void Fill(Pixel p)
    {
        for (Pixel& q : WorkBuffer)
            q = p;
    }
    static Pixel At(int x, int y) { return WorkBuffer[x + ScreenWidth * y]; }

    // The plain per-pixel rule, to hold the clipped drawing against.
    static void ExpectCell(int x, int y, int column, int l, int r, int t, int b, int code)
    {
        // Starting from a copy of the frame means that pixels the rule skips must keep their old
        // value, so a stray write anywhere in the frame fails too. The copy has to be taken before
        // the glyph is drawn.
        std::vector<Pixel> expected(WorkBuffer, WorkBuffer + FramePixels);
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 9; ++col) {
                const int px = x + col, py = y + row;
                // All four clip edges are inclusive, and the frame limits hold on top of them
                // however wide the clip is.
                if (px < l || px > r || py < t || py > b || px < 0 || px >= ScreenWidth || py < 0 ||
                    py >= ScreenHeight)
                    continue;
                const int e = ReaderFont[row * ReaderFontWidth + column + col];
                // Codes 1 to 8 are opaque and write entry 0 as well; codes 9 and 10 leave the
                // frame showing through it.
                if (code < 9 || e != 0)
                    expected[px + ScreenWidth * py] = TintTable[e][code];
            }
        DrawReaderGlyph(x, y, column, l, r, t, b, code);
        for (int i = 0; i < FramePixels; ++i)
            ASSERT_EQ(WorkBuffer[i], expected[i]) << "pixel " << i % ScreenWidth << "," << i / ScreenWidth;
    }

    std::uint8_t savedFont_[sizeof ReaderFont];
    Pixel savedTints_[256][ColourCodeCount + 1];
};

TEST_F(ReaderGlyph, SpaceIsABlackBoxOpaqueAndNothingTransparent)
{
    // Both bytes map to the cells that SetUp cleared, so all 108 pixels of the cell are entry 0.
    for (unsigned char blank : {32, 255}) {
        for (int code = 1; code <= ColourCodeCount; ++code) {
            Fill(Untouched);
            const char text[2] = {char(blank), 0};
            DrawReaderText(100, 200, std::string_view(text, 1), 0, 799, 0, 599, code);
            int black = 0, changed = 0;
            // Counting both ways and comparing them shows that black was the only colour written.
            for (Pixel p : WorkBuffer)
                black += p == 0, changed += p != Untouched;
            EXPECT_EQ(black, code < 9 ? 9 * 12 : 0) << "code " << code << " byte " << int(blank);
            EXPECT_EQ(changed, black);
            if (code < 9) {
                // The first and last pixel of the cell and the one just right of it pin the box to
                // 9 x 12 at the given corner.
                EXPECT_EQ(At(100, 200), 0u);
                EXPECT_EQ(At(108, 211), 0u);
                EXPECT_EQ(At(109, 200), Untouched);
            }
        }
    }
}

TEST_F(ReaderGlyph, OpaqueWritesEveryCellPixelTransparentSkipsEntryZero)
{
    for (int code : {1, 5, 8, 9, 10}) {
        Fill(Untouched);
        // Clears the fourth pixel of the top row, which held 301 mod 8 = 5. Its right neighbour
        // holds 6, so at y 300 x 303 depends on the code and x 304 is written under all of them.
        Owned::ReaderFont[Column + 3] = 0;
        ExpectCell(300, 300, Column, 0, 799, 0, 599, code);
        EXPECT_EQ(At(303, 300), code < 9 ? 0u : Untouched) << "code " << code;
        EXPECT_NE(At(304, 300), Untouched);
    }
}

TEST_F(ReaderGlyph, ControlBytesDrawNothingButAdvance)
{
    // The literal is split because a hex escape takes in every hex digit after it: written in one
    // piece, \x01A would be the single byte 0x1A.
    DrawReaderText(100, 50, "A\x01" "A\x1F", 0, 799, 0, 599, 1);
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(At(100 + c, 55), TintTable[ReaderFont[5 * ReaderFontWidth + Column + c]][1]);
        EXPECT_EQ(At(109 + c, 55), Untouched) << "the control byte's cell";
        EXPECT_EQ(At(118 + c, 55), At(100 + c, 55)) << "the second A sits 18 pixels on";
        EXPECT_EQ(At(127 + c, 55), Untouched);
    }
}

TEST_F(ReaderGlyph, TextUsesNineTimesCodeMinus287)
{
    // Byte 254 starts at 9 x 254 - 287 = 1999, the same column as 9 x (254 - 32) + 1.
    DrawReaderText(0, 0, "\xFE", 0, 799, 0, 599, 1);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 9; ++c)
            ASSERT_EQ(At(c, r), TintTable[ReaderFont[r * ReaderFontWidth + 9 * 254 - 287 + c]][1]);
}

TEST_F(ReaderGlyph, ClipIsInclusiveToThePixel)
{
    struct Case {
        int x, y, l, r, t, b;
    };
    const Case cases[] = {
        {100, 160, 24, 752, 169, 555},  // rows 9..11 only
        {748, 300, 24, 752, 169, 555},  // clipRight - 4: columns 0..4
        {16, 300, 24, 752, 169, 555},   // columns 8 only
        {100, 544, 24, 752, 169, 555},  // rows 0..11: the bottom row is 555
        {100, 545, 24, 752, 169, 555},  // rows 0..10
        {100, 100, 105, 105, 105, 105}, // a single pixel
        {100, 100, 110, 90, 0, 599},    // an empty clip
    };
    for (const Case& c : cases)
        for (int code : {1, 9}) {
            Fill(Untouched);
            SCOPED_TRACE(testing::Message() << "cell at " << c.x << "," << c.y << " code " << code);
            ExpectCell(c.x, c.y, Column, c.l, c.r, c.t, c.b, code);
        }
    // These checks name single pixels outright, so they hold even if the rule in ExpectCell and
    // the drawing shared a mistake. With the clip top at 169, row 9 of a cell at 160 is the first
    // drawn, and row 11 at 171 is its last.
    Fill(Untouched);
    DrawReaderGlyph(100, 160, Column, 24, 752, 169, 555, 1);
    EXPECT_EQ(At(100, 168), Untouched);
    EXPECT_EQ(At(101, 169), TintTable[ReaderFont[9 * ReaderFontWidth + Column + 1]][1]);
    EXPECT_NE(At(101, 171), Untouched);
    EXPECT_EQ(At(101, 172), Untouched);
    Fill(Untouched);
    // Clip right 752 leaves columns 0 to 4 of a cell at 748.
    DrawReaderGlyph(748, 300, Column, 24, 752, 169, 555, 2);
    EXPECT_NE(At(752, 301), Untouched);
    EXPECT_EQ(At(753, 301), Untouched);
}

TEST_F(ReaderGlyph, NothingOutsideTheFrameWhateverTheClip)
{
    struct Case {
        int x, y;
    };
    // Cells that cross each edge, two that keep one corner pixel, four that lie just outside, and
    // two far away. The far ones still leave room in an int for adding the cell's 9 or 12 pixels.
    const Case cases[] = {{-5, 100}, {795, 100}, {100, -6}, {100, 595}, {-8, -11}, {799, 599},
                          {-9, 100}, {800, 100}, {100, -12}, {100, 600}, {-2000000000, 5}, {5, 2000000000}};
    for (const Case& c : cases)
        for (int code : {1, 10}) {
            Fill(Untouched);
            SCOPED_TRACE(testing::Message() << "cell at " << c.x << "," << c.y << " code " << code);
            ExpectCell(c.x, c.y, Column, -100000, 100000, -100000, 100000, code);
        }
    // Without the frame test a cell at x -5 would wrap into the previous row's last columns.
    Fill(Untouched);
    // Pixel (-5, 100) would have index 80000 - 5 = 79995, which is (795, 99); that is why the rows
    // checked begin at 99.
    DrawReaderGlyph(-5, 100, Column, -1000, 1000, -1000, 1000, 1);
    for (int r = 99; r < 112; ++r)
        for (int x = 795; x < 800; ++x)
            ASSERT_EQ(At(x, r), Untouched) << x << "," << r;
}

TEST_F(ReaderGlyph, UnknownCodesAndColumnsDrawNothing)
{
    // The codes just below and above the valid 1 to 10, and a negative one. The frame is not
    // refilled between calls, since none of them may write and one check at the end covers all.
    for (int code : {0, 11, -1}) {
        DrawReaderGlyph(100, 100, Column, 0, 799, 0, 599, code);
        DrawReaderText(100, 100, "AB", 0, 799, 0, 599, code);
    }
    // A cell needs nine sheet columns, so the last valid start is ReaderFontWidth - 9; one further
    // would read past the end of the row.
    for (int column : {-1, ReaderFontWidth - 8, 1 << 30})
        DrawReaderGlyph(100, 100, column, 0, 799, 0, 599, 1);
    for (Pixel p : WorkBuffer)
        ASSERT_EQ(p, Untouched);
}
