// platform/web/audio.cpp -- the players in the page: XM mixed by libxmp when the page's audio node asks
// for sound, the SID tune played from its recording
#include <emscripten.h>

#include <cstdint>

#include "platform/platform.h"
#include "platform/players/players.h"
#include "platform/web/web.h"

namespace {

constexpr int MixFrames = 4096;  // the most the audio node asks for at once
std::int16_t MixBuffer[2 * MixFrames];
XmRenderer* CurrentXm = nullptr;

}  // namespace

// The audio node runs on the page's own thread, between the program's frames: no locks needed.
std::int16_t* WebMixXm(int frames)
{
    if (frames > MixFrames)
        frames = MixFrames;
    if (CurrentXm != nullptr)
        RenderXm(CurrentXm, MixBuffer, frames);
    else
        for (int i = 0; i < 2 * frames; ++i)
            MixBuffer[i] = 0;
    return MixBuffer;
}

void XmPlay(const unsigned char* image, int size, int source)
{
    CloseXmRenderer(CurrentXm);
    CurrentXm = nullptr;
    if (image == nullptr || size <= 0 || source != XmSourceMemory)
        return;
    CurrentXm = OpenXmRenderer(image, size);
    WebStartSound();
}

// The recording was made at build time from the same image and sub-tune (tools/render-sid).
void SidStart(const unsigned char*, int, int)
{
    WebStartSound();
    WebSidLoad();
}

void SidResume()
{
    WebSidResume();
}

void SidStop()
{
    WebSidStop();
}
