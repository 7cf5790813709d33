// platform/sdl/audio.cpp -- the players' sound output: XM on a thread per tune, SID in the device callback
#include <SDL.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/platform.h"
#include "platform/players/players.h"

namespace {

constexpr int ChunkFrames = 1024;
constexpr int AheadChunks = 7;                                                       // ~160 ms
constexpr Uint32 XmQueueBytes = PlayerRate * 2 * sizeof(std::int16_t) * 150 / 1000;  // ~150 ms

// Sound starts on its own, apart from the window: a failure here never reaches the screen.
bool AudioReady()
{
    static int state = 0;  // 0 not tried, 1 ready, -1 failed
    if (state == 0) {
        state = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? 1 : -1;
        // A driver that lists no output at all would only fail to open, and some print while failing.
        if (state == 1 && SDL_GetNumAudioDevices(0) == 0)
            state = -1;
    }
    return state == 1;
}

// SDL keeps its open devices in one table; the SID's renderer thread, the tracker threads and the
// main thread open and close theirs one at a time.
std::mutex DeviceTable;

void CloseOutput(SDL_AudioDeviceID dev)
{
    std::lock_guard<std::mutex> hold(DeviceTable);
    SDL_CloseAudioDevice(dev);
}

SDL_AudioDeviceID OpenOutput(int channels, SDL_AudioCallback callback, void* userdata)
{
    std::lock_guard<std::mutex> hold(DeviceTable);
    SDL_AudioSpec want{};
    want.freq = PlayerRate;
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(channels);
    want.samples = ChunkFrames;
    want.callback = callback;
    want.userdata = userdata;
    // No changes allowed: SDL converts to whatever the device really takes.
    return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

// One tracker tune, from its start to its stop. Only stop is shared with the main thread.
struct XmTune {
    const unsigned char* image;
    int size;
    std::atomic<bool> stop{false};
    std::thread* thread = nullptr;
};

// Held through pointers: the process may end with a tune playing, and a joinable std::thread
// must never meet a static destructor.
XmTune* CurrentXm = nullptr;

void MixXmTune(XmTune* tune)
{
    XmRenderer* xm = OpenXmRenderer(tune->image, tune->size);
    if (xm == nullptr)
        return;
    // The opening is mixed before the device opens, so the tune sounds as soon as it is open.
    static_assert(XmQueueBytes <= sizeof(std::int16_t) * 2 * ChunkFrames * AheadChunks);
    std::int16_t ahead[2 * ChunkFrames * AheadChunks];
    RenderXm(xm, ahead, ChunkFrames * AheadChunks);
    const SDL_AudioDeviceID dev = OpenOutput(2, nullptr, nullptr);
    if (dev == 0) {
        CloseXmRenderer(xm);
        return;
    }
    SDL_QueueAudio(dev, ahead, sizeof ahead);
    SDL_PauseAudioDevice(dev, 0);
    std::int16_t chunk[2 * ChunkFrames];
    while (!tune->stop.load(std::memory_order_acquire)) {
        if (SDL_GetQueuedAudioSize(dev) >= XmQueueBytes) {
            SDL_Delay(5);
            continue;
        }
        RenderXm(xm, chunk, ChunkFrames);
        if (SDL_QueueAudio(dev, chunk, sizeof chunk) != 0)
            break;
    }
    SDL_PauseAudioDevice(dev, 1);
    CloseOutput(dev);
    CloseXmRenderer(xm);
}

void StopXm()
{
    if (CurrentXm == nullptr)
        return;
    CurrentXm->stop.store(true, std::memory_order_release);
    CurrentXm->thread->join();
    delete CurrentXm->thread;
    delete CurrentXm;
    CurrentXm = nullptr;
}

// The SID tune renders in the device's callback; stop detaches it under the device lock. The
// renderer is made on a thread of its own, since its first one waits for reSIDfp's tables: the
// intro runs meanwhile and the tune sounds, from its beginning, once they are ready.
struct SidOutput {
    SDL_AudioDeviceID dev = 0;
    SidRenderer* sid = nullptr;
    std::int16_t ahead[ChunkFrames];  // rendered before the output is resumed
    int aheadLeft = 0;
    const unsigned char* image = nullptr;
    int size = 0, subtune = 0;
    // Between the main thread and the one making the renderer, until the device is open.
    std::mutex lock;
    bool ready = false, resumed = false, stopped = false;
};

SidOutput* CurrentSid = nullptr;

void FeedSid(void* userdata, Uint8* stream, int len)
{
    SidOutput* out = static_cast<SidOutput*>(userdata);
    std::int16_t* samples = reinterpret_cast<std::int16_t*>(stream);
    int count = len / int(sizeof(std::int16_t));
    if (out->sid == nullptr) {
        std::memset(stream, 0, std::size_t(len));
        return;
    }
    if (out->aheadLeft > 0) {
        const int n = out->aheadLeft < count ? out->aheadLeft : count;
        std::memcpy(samples, out->ahead + (ChunkFrames - out->aheadLeft),
                    std::size_t(n) * sizeof(std::int16_t));
        out->aheadLeft -= n, samples += n, count -= n;
    }
    if (count > 0)
        RenderSid(out->sid, samples, count);
}

void PrepareSid(SidOutput* out)
{
    SidRenderer* sid = OpenSidRenderer(out->image, out->size, out->subtune);
    SDL_AudioDeviceID dev = 0;
    bool wanted = true;
    {
        std::lock_guard<std::mutex> hold(out->lock);
        wanted = !out->stopped;
    }
    if (sid != nullptr && wanted) {
        RenderSid(sid, out->ahead, ChunkFrames);
        out->aheadLeft = ChunkFrames;
        out->sid = sid;
        dev = OpenOutput(1, FeedSid, out);  // a device opens paused
        if (dev == 0) {
            CloseSidRenderer(sid);
            out->sid = nullptr;
        }
    }
    bool orphaned = false;
    {
        std::lock_guard<std::mutex> hold(out->lock);
        out->dev = dev;
        out->ready = true;
        orphaned = out->stopped;
        if (!orphaned && dev != 0 && out->resumed)
            SDL_PauseAudioDevice(dev, 0);
    }
    // Stopped before it was ready: this thread is the last to hold it, and the device never played.
    if (orphaned) {
        if (dev != 0)
            CloseOutput(dev);
        if (out->sid != nullptr)
            CloseSidRenderer(out->sid);
        delete out;
    }
}

}  // namespace

void XmPlay(const unsigned char* image, int size, int source)
{
    StopXm();
    if (image == nullptr || size <= 0 || source != XmSourceMemory || !AudioReady())
        return;
    CurrentXm = new XmTune{image, size};
    CurrentXm->thread = new std::thread(MixXmTune, CurrentXm);
}

void SidStart(const unsigned char* image, int size, int subtune)
{
    SidStop();
    if (!AudioReady())
        return;
    SidOutput* out = new SidOutput;
    out->image = image, out->size = size, out->subtune = subtune;
    CurrentSid = out;
    std::thread(PrepareSid, out).detach();
}

void SidResume()
{
    if (CurrentSid == nullptr)
        return;
    std::lock_guard<std::mutex> hold(CurrentSid->lock);
    CurrentSid->resumed = true;
    if (CurrentSid->ready && CurrentSid->dev != 0)
        SDL_PauseAudioDevice(CurrentSid->dev, 0);
}

void SidStop()
{
    if (CurrentSid == nullptr)
        return;
    SidOutput* out = CurrentSid;
    CurrentSid = nullptr;
    {
        std::lock_guard<std::mutex> hold(out->lock);
        if (!out->ready) {
            out->stopped = true;  // the preparing thread closes what it made
            return;
        }
    }
    if (out->dev != 0) {
        SDL_PauseAudioDevice(out->dev, 1);
        SDL_LockAudioDevice(out->dev);
        SidRenderer* sid = out->sid;
        out->sid = nullptr;
        SDL_UnlockAudioDevice(out->dev);
        CloseOutput(out->dev);
        CloseSidRenderer(sid);
    }
    delete out;
}
