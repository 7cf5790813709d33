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
Fade CurrentFade;
// The tune stopped last, mixed on until its fade out has been played; the next one starts after it.
XmRenderer* LeavingXm = nullptr;
Fade LeavingFade;

}  // namespace

// The audio node runs on the page's own thread, between the program's frames: no locks needed.
std::int16_t* WebMixXm(int frames)
{
    if (frames > MixFrames)
        frames = MixFrames;
    if (LeavingXm != nullptr) {
        RenderXm(LeavingXm, MixBuffer, frames);
        if (StepFade(LeavingFade, false, MixBuffer, frames, 2)) {
            CloseXmRenderer(LeavingXm);
            LeavingXm = nullptr;
        }
    } else if (CurrentXm != nullptr) {
        RenderXm(CurrentXm, MixBuffer, frames);
        StepFade(CurrentFade, true, MixBuffer, frames, 2);
    } else {
        for (int i = 0; i < 2 * frames; ++i)
            MixBuffer[i] = 0;
    }
    return MixBuffer;
}

// A stopped tune fades out in the node's next buffer rather than being cut.
void XmPlay(const unsigned char* image, int size, int source)
{
    if (CurrentXm != nullptr) {
        CloseXmRenderer(LeavingXm);  // still fading after two stops within one buffer: cut short
        LeavingXm = CurrentXm, LeavingFade = CurrentFade;
        CurrentXm = nullptr;
    }
    if (image == nullptr || size <= 0 || source != XmSourceMemory)
        return;
    CurrentXm = OpenXmRenderer(image, size);
    CurrentFade = Fade{};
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
