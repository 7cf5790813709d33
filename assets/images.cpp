// assets/images.cpp -- converts the background picture and the intro logos
#include "assets/images.h"

#include "content/issue.h"
#include "platform/large_pages.h"

namespace Owned {
OnLargePages<Pixel, FramePixels> BackgroundBuffer;
std::uint8_t LogoIndices[LogoWidth * LogoRows];
Pixel LogoPalette[256];
}  // namespace Owned
const Pixel (&BackgroundBuffer)[FramePixels] = Owned::BackgroundBuffer.items;
const std::uint8_t (&LogoIndices)[LogoWidth * LogoRows] = Owned::LogoIndices;
const Pixel (&LogoPalette)[256] = Owned::LogoPalette;

Pixel PaletteEntryPixel(const unsigned char* paletteBlock, int entry)
{
    const unsigned char* rgb = paletteBlock + 3 * entry;
    return Pixel(rgb[0]) << 16 | Pixel(rgb[1]) << 8 | Pixel(rgb[2]);
}

void DecodePicture(const unsigned char* picture, Pixel* frame)
{
    const unsigned char* bytes = picture + 54;
    for (int y = 0; y < ScreenHeight; ++y) {
        // Stored rows run bottom to top: screen row y is stored row 599 - y.
        const unsigned char* row = bytes + 3 * (ScreenHeight - 1 - y) * ScreenWidth;
        Pixel* out = frame + ScreenWidth * y;
        for (int x = 0; x < ScreenWidth; ++x) {
            const unsigned char* p = row + 3 * x;
            out[x] = Pixel(p[2]) << 16 | Pixel(p[1]) << 8 | Pixel(p[0]);
        }
    }
}

void PrepareBackgroundBuffer()
{
    PreferLargePages(Owned::BackgroundBuffer);
}

void DecodeBackground()
{
    // The compiler refuses a picture of another size; an empty block leaves the frame black.
    if (IssueBackground.size >= 54 + 3 * FramePixels)
        DecodePicture(IssueBackground.bytes, Owned::BackgroundBuffer.items);
}

void DecodeIntroLogo()
{
    if (IssueLogoPalette.size >= 768)
        for (int i = 0; i < 256; ++i)
            Owned::LogoPalette[i] = PaletteEntryPixel(IssueLogoPalette.bytes, i);
    if (IssueLogoImage.size >= LogoWidth * LogoRows)
        for (int n = 0; n < LogoWidth * LogoRows; ++n)
            Owned::LogoIndices[n] = IssueLogoImage.bytes[n];
}
