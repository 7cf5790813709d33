// assets/images.cpp -- converts the background picture and the intro logos
#include "assets/images.h"

#include "content/issue.h"

std::uint8_t LogoIndices[LogoWidth * LogoRows];
Pixel LogoPalette[256];

Pixel PaletteEntryPixel(const unsigned char* paletteBlock, int entry)
{
    const unsigned char* rgb = paletteBlock + 3 * entry;
    return Pixel(rgb[0]) << 16 | Pixel(rgb[1]) << 8 | Pixel(rgb[2]);
}

void DecodeBackground()
{
    constexpr int PixelData = 54;
    if (IssueBackground.size < PixelData + 3 * FramePixels)
        return;  // the compiler refuses such a picture; an empty block leaves the frame black
    const unsigned char* bytes = IssueBackground.bytes + PixelData;
    for (int y = 0; y < ScreenHeight; ++y) {
        const unsigned char* row = bytes + 3 * (ScreenHeight - 1 - y) * ScreenWidth;
        Pixel* out = BackgroundBuffer + ScreenWidth * y;
        for (int x = 0; x < ScreenWidth; ++x) {
            const unsigned char* p = row + 3 * x;
            out[x] = Pixel(p[2]) << 16 | Pixel(p[1]) << 8 | Pixel(p[0]);
        }
    }
}

void DecodeIntroLogo()
{
    if (IssueLogoPalette.size >= 768)
        for (int i = 0; i < 256; ++i)
            LogoPalette[i] = PaletteEntryPixel(IssueLogoPalette.bytes, i);
    if (IssueLogoImage.size >= LogoWidth * LogoRows)
        for (int n = 0; n < LogoWidth * LogoRows; ++n)
            LogoIndices[n] = IssueLogoImage.bytes[n];
}
