// platform/scripted/frame_image.cpp -- a presented frame as a PNG (through zlib) or PPM file
#include <cstdio>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/platform.h"
#include "platform/scripted/scripted_internal.h"

namespace {

constexpr int Width = FrameWidth;
constexpr int Height = FrameHeight;

// Reflected CRC-32, the checksum a PNG chunk ends with. The sum is inverted on entry and on
// return, so a result passed back in as crc carries on over the bytes that follow.
std::uint32_t Crc32(const unsigned char* p, std::size_t n, std::uint32_t crc = 0)
{
    static std::uint32_t table[256];
    // Entry 1 is nonzero in a finished table, so a zero there means the table is still to be
    // built.
    if (table[1] == 0)
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, the order PNG uses: 800 is 0x320 and goes out as 00 00 03 20.
void PutBig32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back((unsigned char)(v >> s));
}

// The length counts the body alone, while the checksum covers type and body. The type must hold at
// least four characters, as exactly four are read.
void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& body)
{
    PutBig32(out, std::uint32_t(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// Every row filtered by its upper neighbour, deflated at zlib's best level: the same frame gives the same
// bytes with the same zlib, so golden frames can be compared as files.
std::vector<unsigned char> EncodePng(const std::uint32_t* frame)
{
    const std::size_t stride = 1 + 3 * std::size_t(Width);
    std::vector<unsigned char> raw(std::size_t(Height) * stride);
    for (int y = 0; y < Height; ++y) {
        unsigned char* row = raw.data() + std::size_t(y) * stride;
        row[0] = 2;  // Up
        for (int x = 0; x < Width; ++x) {
            const std::uint32_t p = frame[x + Width * y];
            // The row above the first one counts as zeros, so that row is stored unchanged.
            const std::uint32_t above = y > 0 ? frame[x + Width * (y - 1)] : 0;
            // Differences wrap modulo 256 and the decoder adds them back the same way: 0x10 below
            // 0x20 is stored as 0xF0. The cast drops the bits of the higher channels.
            row[1 + 3 * x] = (unsigned char)((p >> 16) - (above >> 16));
            row[2 + 3 * x] = (unsigned char)((p >> 8) - (above >> 8));
            row[3 + 3 * x] = (unsigned char)(p - above);
        }
    }
    // Room for the worst case; compress2 then replaces size with the length really used.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<unsigned char> z(size);
    // An empty result is how WriteFrameImage learns of the failure.
    if (compress2(z.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    z.resize(size);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBig32(header, Width);
    PutBig32(header, Height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

std::vector<unsigned char> EncodePpm(const std::uint32_t* frame)
{
    const std::string head = "P6\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n255\n";
    std::vector<unsigned char> out(head.begin(), head.end());
    for (int i = 0; i < Width * Height; ++i) {
        out.push_back((unsigned char)(frame[i] >> 16));
        out.push_back((unsigned char)(frame[i] >> 8));
        out.push_back((unsigned char)frame[i]);
    }
    return out;
}

}  // namespace

bool WriteFrameImage(const std::string& path, const std::uint32_t* frame, std::vector<unsigned char>& bytes)
{
    // The length is tested first because size() - 4 would wrap round for a shorter path. The match
    // is case-sensitive, and every other ending gives a PPM.
    const bool png = path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    bytes = png ? EncodePng(frame) : EncodePpm(frame);
    if (bytes.empty())
        return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and an error that shows only when the buffer is
    // flushed on closing still counts.
    return std::fclose(f) == 0 && ok;
}
