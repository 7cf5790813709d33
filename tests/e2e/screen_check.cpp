// tests/e2e/screen_check.cpp -- compares a screen grab with replay shots placed and scaled as the window
// shows them
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/scale.h"

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

bool ReadPpm(const char* path, Image* img)
{
    std::FILE* f = std::fopen(path, "rb");
    int depth = 0;
    if (f == nullptr)
        return false;
    const bool ok = std::fscanf(f, "P6 %d %d %d", &img->w, &img->h, &depth) == 3 && depth == 255 &&
                    img->w > 0 && img->h > 0 && img->w <= MaxScaledSide && img->h <= MaxScaledSide &&
                    std::fgetc(f) != EOF;
    std::vector<unsigned char> rgb(ok ? std::size_t(img->w) * std::size_t(img->h) * 3 : 0);
    const bool full = ok && std::fread(rgb.data(), 1, rgb.size(), f) == rgb.size();
    std::fclose(f);
    img->px.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < img->px.size(); ++i)
        img->px[i] = std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return full;
}

}  // namespace

// Usage: quorvane-screen-check [--skip X,Y,W,H] [--previous GRAB.ppm] GRAB.ppm SHOT.ppm [SHOT.ppm ...]
// The grab must be black outside the frame's place and equal to the first shot, scaled, wherever the
// frame pixels it is made from are the same in every shot (what moves between shots is left out, and
// so is the frame rectangle --skip names). Ends with 0 when it is, 1 when it is not, and with 3 when it
// is not but may still be on its way: --previous names an earlier grab, and between the two the size
// changed, no frame arrived (nothing that moves moved) or the pixels compared changed.
int main(int argc, char** argv)
{
    int skip[4] = {0, 0, 0, 0};
    const char* previousPath = nullptr;
    for (bool more = true; more && argc > 2;) {
        more = false;
        if (std::string(argv[1]) == "--skip") {
            if (std::sscanf(argv[2], "%d,%d,%d,%d", &skip[0], &skip[1], &skip[2], &skip[3]) != 4) {
                std::fprintf(stderr, "--skip wants X,Y,W,H\n");
                return 2;
            }
            argc -= 2, argv += 2, more = true;
        } else if (std::string(argv[1]) == "--previous") {
            previousPath = argv[2];
            argc -= 2, argv += 2, more = true;
        }
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s [--skip X,Y,W,H] [--previous GRAB.ppm] GRAB.ppm SHOT.ppm [SHOT.ppm ...]\n",
                     argv[0]);
        return 2;
    }
    Image grab, previous;
    if (!ReadPpm(argv[1], &grab)) {
        std::fprintf(stderr, "%s: not a binary PPM\n", argv[1]);
        return 2;
    }
    if (previousPath != nullptr && !ReadPpm(previousPath, &previous)) {
        std::fprintf(stderr, "%s: not a binary PPM\n", previousPath);
        return 2;
    }
    // A window that changed its size between the grabs is still on its way.
    const bool resized = previousPath != nullptr && (previous.w != grab.w || previous.h != grab.h);
    std::vector<Image> shots(std::size_t(argc - 2));
    for (int i = 2; i < argc; ++i)
        if (!ReadPpm(argv[i], &shots[std::size_t(i - 2)]) || shots[std::size_t(i - 2)].w != 800 ||
            shots[std::size_t(i - 2)].h != 600) {
            std::fprintf(stderr, "%s: not an 800 x 600 binary PPM\n", argv[i]);
            return 2;
        }
    // Frame pixels that move, and their neighbours, which linear filtering mixes in.
    std::vector<bool> moving(800 * 600, false);
    for (int y = skip[1]; y < skip[1] + skip[3] && y < 600; ++y)
        for (int x = skip[0]; x < skip[0] + skip[2] && x < 800; ++x)
            if (x >= 0 && y >= 0)
                moving[std::size_t(x + 800 * y)] = true;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            bool differs = false;
            for (const Image& s : shots)
                differs = differs || s.px[std::size_t(x + 800 * y)] != shots[0].px[std::size_t(x + 800 * y)];
            if (!differs)
                continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (x + dx >= 0 && x + dx < 800 && y + dy >= 0 && y + dy < 600)
                        moving[std::size_t(x + dx + 800 * (y + dy))] = true;
        }
    const FrameRect r = FitFrame(grab.w, grab.h);
    std::vector<std::uint32_t> want(grab.px.size(), 0);
    PrepareScale(r.w, r.h);
    ScaleFrame(shots[0].px.data(), want.data() + std::size_t(r.y) * std::size_t(grab.w) + std::size_t(r.x),
               grab.w);
    long compared = 0, differ = 0, left = 0, bars = 0, moved = 0, changed = 0;
    for (int y = 0; y < grab.h; ++y)
        for (int x = 0; x < grab.w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(grab.w) + std::size_t(x);
            const bool sinceBefore =
                previousPath != nullptr && !resized && (grab.px[i] & 0xFFFFFF) != (previous.px[i] & 0xFFFFFF);
            const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if (!inside) {
                changed += sinceBefore;
                bars += (grab.px[i] & 0xFFFFFF) != 0;
                continue;
            }
            int fx = 0, fy = 0;
            MapToFrame(r, x, y, &fx, &fy);
            if (moving[std::size_t(fx + 800 * fy)]) {
                moved += sinceBefore;
                ++left;
                continue;
            }
            changed += sinceBefore;
            ++compared;
            if ((grab.px[i] & 0xFFFFFF) != (want[i] & 0xFFFFFF)) {
                if (differ < 5)
                    std::printf("differs at %d,%d: %06X, want %06X\n", x, y, unsigned(grab.px[i] & 0xFFFFFF),
                                unsigned(want[i] & 0xFFFFFF));
                ++differ;
            }
        }
    std::printf(
        "frame at %d,%d size %dx%d: %ld pixels compared, %ld differ, %ld moving, %ld bar pixels not black\n",
        r.x, r.y, r.w, r.h, compared, differ, left, bars);
    if (differ == 0 && bars == 0 && compared > 0)
        return 0;
    if (previousPath != nullptr && (resized || moved == 0 || changed != 0)) {
        std::printf(
            "not yet settled: since the previous grab %ld moving pixels moved, %ld compared ones changed\n",
            moved, changed);
        return 3;
    }
    return 1;
}
