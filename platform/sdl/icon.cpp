// platform/sdl/icon.cpp -- the window's icon, from the same PNG the package installs
#include <SDL.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/present.h"

namespace {

std::uint32_t BigEndian(const unsigned char* p)
{
    // PNG stores its numbers high byte first: 00 00 01 00 reads as 256.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Picks whichever neighbour lies nearest to a + b - c, ties going to a, then b. With a = 10, b =
// 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is returned.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p,
              pc = p > c ? p - c : c - p;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// An 8-bit RGBA, non-interlaced PNG, as packaging/make-icons writes it; false for anything else.
bool DecodePng(const unsigned char* png, std::size_t size, int* width, int* height,
               std::vector<unsigned char>* rgba)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the signature plus a whole IHDR chunk, 8 + 12 + 13.
    if (size < 33 || std::memcmp(png, signature, 8) != 0)
        return false;
    std::vector<unsigned char> packed;
    int w = 0, h = 0;
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::uint32_t length = BigEndian(png + at);
        // The loop condition keeps size - at - 12 from wrapping below zero, so a huge length is
        // refused here before data is read.
        if (length > size - at - 12)
            return false;
        const unsigned char* kind = png + at + 4;
        const unsigned char* data = png + at + 8;
        if (std::memcmp(kind, "IHDR", 4) == 0) {
            if (length != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0)
                return false;
            w = int(BigEndian(data)), h = int(BigEndian(data + 4));
        } else if (std::memcmp(kind, "IDAT", 4) == 0) {
            // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Also catches a file without IHDR, where both are still 0, and bounds the allocations below.
    if (w < 1 || h < 1 || w > 1024 || h > 1024)
        return false;
    const std::size_t stride = std::size_t(w) * 4;
    // Each row is preceded by one byte naming its filter.
    std::vector<unsigned char> raw((stride + 1) * std::size_t(h));
    uLongf got = uLongf(raw.size());
    if (uncompress(raw.data(), &got, packed.data(), uLong(packed.size())) != Z_OK || got != raw.size())
        return false;
    rgba->assign(stride * std::size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const unsigned char filter = raw[(stride + 1) * std::size_t(y)];
        const unsigned char* in = &raw[(stride + 1) * std::size_t(y) + 1];
        unsigned char* out = rgba->data() + stride * std::size_t(y);
        const unsigned char* up = y > 0 ? out - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // Left, above and above left, from bytes already decoded, 4 back being the same
            // channel one pixel earlier; outside the picture they count as 0.
            const int a = i >= 4 ? out[i - 4] : 0, b = up ? up[i] : 0, c = up && i >= 4 ? up[i - 4] : 0;
            const int predict = filter == 1   ? a
                                : filter == 2 ? b
                                : filter == 3 ? (a + b) / 2
                                : filter == 4 ? Paeth(a, b, c)
                                              : 0;
            if (filter > 4)
                return false;
            // The sum wraps at 256: 250 + 10 gives 4.
            out[i] = (unsigned char)(in[i] + predict);
        }
    }
    *width = w, *height = h;
    return true;
}

}  // namespace

void SetProgramIcon(SDL_Window* window)
{
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    if (!DecodePng(IconPng, IconPngSize, &w, &h, &rgba))
        return;
    // The surface borrows rgba's memory, so rgba must outlive it.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
