// platform/players/xm_renderer.cpp -- tracker modules mixed with libxmp
#include <xmp.h>

#include <cstring>

#include "platform/players/players.h"

// Wraps a libxmp context that is loaded and started on opening, then mixed block by block on
// request. The first failed mix sets a flag that keeps all later blocks silent. The offline path
// drives the same open, render and close calls over its own buffer.
struct XmRenderer {
    xmp_context ctx;
    bool failed;
};

XmRenderer* OpenXmRenderer(const unsigned char* image, int size)
{
    if (image == nullptr || size <= 0)
        return nullptr;
    xmp_context ctx = xmp_create_context();
    if (ctx == nullptr)
        return nullptr;
    if (xmp_load_module_from_memory(ctx, image, size) != 0) {
        xmp_free_context(ctx);
        return nullptr;
    }
    if (xmp_start_player(ctx, PlayerRate, 0) != 0) {
        // The module is loaded by now, so it goes before its context.
        xmp_release_module(ctx);
        xmp_free_context(ctx);
        return nullptr;
    }
    return new XmRenderer{ctx, false};
}

void RenderXm(XmRenderer* xm, std::int16_t* out, int frames)
{
    const int bytes = frames * 2 * int(sizeof(std::int16_t));
    // Loop count 0: the module plays on by its restart position for as long as it is asked.
    if (xm->failed || xmp_play_buffer(xm->ctx, out, bytes, 0) != 0) {
        xm->failed = true;
        std::memset(out, 0, std::size_t(bytes));
    }
}

void CloseXmRenderer(XmRenderer* xm)
{
    // Null is accepted because RenderXmOffline also closes a failed open.
    if (xm == nullptr)
        return;
    xmp_end_player(xm->ctx);
    xmp_release_module(xm->ctx);
    xmp_free_context(xm->ctx);
    delete xm;
}

std::vector<std::int16_t> RenderXmOffline(const unsigned char* image, int size, double seconds)
{
    XmRenderer* xm = OpenXmRenderer(image, size);
    // Negated so that a NaN length also returns empty.
    if (xm == nullptr || !(seconds > 0.0))
        return CloseXmRenderer(xm), std::vector<std::int16_t>();
    std::vector<std::int16_t> out(2 * std::size_t(seconds * PlayerRate));
    constexpr int Chunk = 4096;
    for (std::size_t done = 0; done < out.size(); done += 2 * Chunk) {
        // Counted in stereo frames: 0.5 s is 44100 samples, five full chunks and a last one of
        // 1570 frames.
        const std::size_t left = (out.size() - done) / 2;
        RenderXm(xm, out.data() + done, int(left < Chunk ? left : Chunk));
    }
    CloseXmRenderer(xm);
    return out;
}
