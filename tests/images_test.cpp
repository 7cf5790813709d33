// tests/images_test.cpp -- the background's stored pixel order and the logo's palette
#include <gtest/gtest.h>

#include <vector>

#include "assets/images.h"
#include "content/issue.h"

namespace {

// Stored pixel p carries its own number as blue, green, red.
std::vector<unsigned char> NumberedPicture()
{
    // A 54-byte header comes first, then three bytes a pixel, so 480000 pixels make 1440054 bytes.
    std::vector<unsigned char> bmp(54 + 3 * FramePixels);
    for (int p = 0; p < FramePixels; ++p) {
        bmp[54 + 3 * p] = p & 255;
        bmp[55 + 3 * p] = (p >> 8) & 255;
        bmp[56 + 3 * p] = (p >> 16) & 255;
    }
    return bmp;
}

}  // namespace

TEST(DecodePicture, CornersComeFromTheirStoredPixels)
{
    const std::vector<unsigned char> bmp = NumberedPicture();
    static Pixel frame[FramePixels];
    DecodePicture(bmp.data(), frame);
    // Rows are stored bottom up: the top left pixel is the first of the last stored row, 599 * 800
    // = 479200, and the bottom right one ends the first stored row.
    EXPECT_EQ(frame[0], 479200u);                          // top left
    EXPECT_EQ(frame[799 + 800 * 599], 799u);               // bottom right
    EXPECT_EQ(frame[800 * 599], 0u);                       // bottom left
    EXPECT_EQ(frame[799], 479999u);                        // top right
    EXPECT_EQ(frame[10 + 800 * 20], Pixel((599 - 20) * 800 + 10));
}

TEST(DecodeBackground, TheIssuePictureTopLeftIsBytes1437654To1437656)
{
    ASSERT_GT(IssueBackground.size, 0) << "the program carries no background";
    DecodeBackground();
    const unsigned char* b = IssueBackground.bytes;
    // The top left pixel is stored pixel 479200, at byte 54 + 3 * 479200 = 1437654; the bottom
    // right one is 799, at 54 + 3 * 799 = 2451.
    EXPECT_EQ(BackgroundBuffer[0], Pixel(b[1437656]) << 16 | Pixel(b[1437655]) << 8 | b[1437654]);
    EXPECT_EQ(BackgroundBuffer[FramePixels - 1], Pixel(b[2453]) << 16 | Pixel(b[2452]) << 8 | b[2451]);
}

TEST(PaletteEntryPixel, BlackAtAnyEntryIsZero)
{
    unsigned char palette[768] = {};
    // Entry 5 takes bytes 15..17 in the order red, green, blue: 12, 34, 56 are 0x0C, 0x22, 0x38.
    palette[3 * 5] = 12, palette[3 * 5 + 1] = 34, palette[3 * 5 + 2] = 56;
    EXPECT_EQ(PaletteEntryPixel(palette, 5), 0x0C2238u);
    EXPECT_EQ(PaletteEntryPixel(palette, 200), 0u);
}
