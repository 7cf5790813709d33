// tools/issuec/images.cpp -- the background picture, the fonts and the logos
#include <cstdint>

#include "tools/issuec/issuec.h"

namespace {

// BMP numbers are little-endian: bytes 54, 0, 0, 0 read as 54. The top byte is widened first
// because shifting 128 or more by 24 does not fit an int. The caller makes sure that four bytes
// exist at this place.
std::uint32_t U32(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

int U16(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8;
}

// Width and height are signed in a BMP; a negative height means the top row comes first. Read this
// way, such a file fails the size check and the message shows -600 rather than a huge number.
std::int32_t S32(const Bytes& b, std::size_t at)
{
    return std::int32_t(U32(b, at));
}

// The headers both picture forms share: signature, info header, size, planes, depth, compression.
bool CheckBmpHeader(const std::string& path, const Bytes& b, int width, int height, int depth, Report& report)
{
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') {
        report.Error(path, "not a BMP picture: the signature \"BM\" is missing");
        return false;
    }
    // 14 bytes of file header and 40 of information header. Past this check the fixed header
    // fields can be read without further tests, here and in both callers.
    if (b.size() < 54) {
        report.Error(path, "the file is " + std::to_string(b.size()) +
                               " bytes, too short for the 54 bytes of BMP headers");
        return false;
    }
    // The field checks below do not return early, so one run names every wrong field. Success is
    // judged by the error count standing still, whatever errors earlier files left in it.
    const int before = report.errors;
    if (U32(b, 14) != 40)
        report.Error(path, "the information header is " + std::to_string(U32(b, 14)) +
                               " bytes; save it with the 40-byte BITMAPINFOHEADER");
    if (S32(b, 18) != width || S32(b, 22) != height)
        report.Error(path, "the picture is " + std::to_string(S32(b, 18)) + " x " +
                               std::to_string(S32(b, 22)) + ", it must be " + std::to_string(width) + " x " +
                               std::to_string(height) + " (positive height, bottom row first)");
    if (U16(b, 26) != 1)
        report.Error(path, "planes must be 1");
    if (U16(b, 28) != depth)
        report.Error(
            path, "the bit depth is " + std::to_string(U16(b, 28)) + ", it must be " + std::to_string(depth));
    if (U32(b, 30) != 0)
        report.Error(path, "the picture is compressed (compression " + std::to_string(U32(b, 30)) +
                               "); save it uncompressed");
    return report.errors == before;
}

void CompileBackground(const std::string& path, Report& report, Issue& issue)
{
    Bytes b;
    if (!ReadContent(path, b, report))
        return;
    if (!CheckBmpHeader(path, b, 800, 600, 24, report))
        return;
    if (U32(b, 10) != 54)
        report.Error(path, "the pixel data starts at byte " + std::to_string(U32(b, 10)) +
                               ", it must start at byte 54");
    // A row is 800 * 3 = 2400 bytes, already a multiple of 4, so no row padding enters the sum:
    // 1,440,054 bytes in all.
    constexpr std::size_t Size = 54 + 800 * 600 * 3;
    if (b.size() < Size)
        report.Error(path, "the file is " + std::to_string(b.size()) + " bytes, too short: it must be " +
                               std::to_string(Size));
    // The picture is whole; what follows it is no part of it.
    if (b.size() > Size)
        report.Warning(path, "the file is " + std::to_string(b.size()) + " bytes; the " +
                                 std::to_string(b.size() - Size) + " after the pixel data's " +
                                 std::to_string(Size) + " are left out");
    // The block is the file itself, headers included and bottom row first. A file reported as too
    // short is filled up with zeros here.
    b.resize(Size);
    issue.blobs[BackgroundBlock] = b;
}

// An 8-bit indexed BMP becomes an index block (top row first) and a 768-byte palette block.
void CompileIndexed(const std::string& path, IssueBlock indexBlock, IssueBlock paletteBlock, int width,
                    int height, int lastEntry, Report& report, Issue& issue)
{
    Bytes b;
    if (!ReadContent(path, b, report))
        return;
    if (!CheckBmpHeader(path, b, width, height, 8, report))
        return;
    // In a BMP of 8 bits, a count of 0 stands for the full 256 colours.
    const std::uint32_t used = U32(b, 46);
    if (used != 0 && used != 256) {
        report.Error(path, "the colour table has " + std::to_string(used) + " entries; it must have all 256");
        return;
    }
    const std::size_t offset = U32(b, 10);
    // BMP rows are padded to a multiple of 4 bytes: a width of 801 would take 804.
    const std::size_t rowBytes = (width + 3) / 4 * 4;
    // The first test leaves room for 256 entries of 4 bytes after the headers, so the palette loop
    // stays inside the file; the second does the same for the pixel loop. Pixel data may start
    // later than byte 1078.
    if (offset < 54 + 1024 || b.size() < offset + rowBytes * height) {
        report.Error(path, "the pixel data does not fit the file (offset " + std::to_string(offset) + ", " +
                               std::to_string(b.size()) + " bytes)");
        return;
    }
    if (b.size() > offset + rowBytes * height)
        report.Warning(path, "the file is " + std::to_string(b.size()) + " bytes; the " +
                                 std::to_string(b.size() - offset - rowBytes * height) +
                                 " after the pixel data are left out");
    Bytes palette(768), index(std::size_t(width) * height);
    for (int i = 0; i < 256; ++i) {
        // The file keeps each entry as blue, green, red and a spare byte; the block wants red,
        // green, blue.
        palette[3 * i] = b[54 + 4 * i + 2];
        palette[3 * i + 1] = b[54 + 4 * i + 1];
        palette[3 * i + 2] = b[54 + 4 * i];
    }
    if (palette[0] || palette[1] || palette[2])
        report.Error(path, "palette entry 0 must be black (0, 0, 0)");
    int reported = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Turns the picture over: in a sheet 12 rows high, y = 0 reads the file's row 11. The
            // step is rowBytes, not width, to pass any padding.
            const unsigned char e = b[offset + rowBytes * (height - 1 - y) + x];
            index[std::size_t(y) * width + x] = e;
            // The counter moves only for a pixel out of range, so the first five are reported and
            // a wholly wrong picture does not flood the report.
            if (e > lastEntry && reported++ < 5)
                report.Error(path, "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                       ") uses palette entry " + std::to_string(e) +
                                       "; this picture may use entries 0.." + std::to_string(lastEntry));
        }
    issue.blobs[indexBlock] = index;
    issue.blobs[paletteBlock] = palette;
}

}  // namespace

void CompileImages(const std::string& content, Report& report, Issue& issue)
{
    CompileBackground(content + "/background.bmp", report, issue);
    CompileIndexed(content + "/reader-font.bmp", ReaderFontSheetBlock, ReaderFontPaletteBlock, 2048, 12, 7,
                   report, issue);
    CompileIndexed(content + "/intro-font.bmp", IntroFontSheetBlock, IntroFontPaletteBlock, 1024, 16, 1,
                   report, issue);
    CompileIndexed(content + "/logo.bmp", LogoImageBlock, LogoPaletteBlock, 800, 130, 3, report, issue);
    // Looked up with find because the block is absent when the font was turned down early;
    // indexing would add an empty one. Entry 7 starts at byte 3 * 7 = 21.
    const auto pal = issue.blobs.find(ReaderFontPaletteBlock);
    if (pal != issue.blobs.end()) {
        const Bytes& p = pal->second;
        if (p[21] != 252 || p[22] != 254 || p[23] != 252)
            report.Error(content + "/reader-font.bmp",
                         "palette entry 7, the full stroke, must be (252, 254, 252)");
    }
}
