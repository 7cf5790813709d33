// platform/sdl/audio.cpp -- the players' sound output: XM on a thread per tune, SID in the device callback
#include <SDL.h>
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/platform.h"
#include "platform/players/players.h"
#include "platform/sdl/sdl.h"

namespace {

// What a tracker tune's device asks for at once (5.8 ms). A stop waits for the buffer that carries its
// fade out and for SDL's close, which lets two more buffers drain: about 16 ms, a frame, so that a tune
// switch holds the loop no longer than that.
constexpr int DeviceFrames = 256;
// The SID's device asks for 10 ms at once: it stops only when the intro ends, the emulation's own
// cost is per sample, and a whole number of milliseconds keeps drivers that time their buffers by
// SDL's millisecond sleeps (the disk writer) at the true rate, where 256 frames ran them 16 % fast.
constexpr int SidDeviceFrames = PlayerRate / 100;
// The tracker tune mixed ahead of the device (93 ms), refilled by half when half of it has been played.
constexpr int RingFrames = 4096;
constexpr int RefillFrames = RingFrames / 2;
// A device that stops asking for sound is closed without its fade after this long.
constexpr Uint32 FadeWaitMs = 250;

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

SDL_AudioDeviceID OpenOutput(int channels, int frames, SDL_AudioCallback callback, void* userdata)
{
    std::lock_guard<std::mutex> hold(DeviceTable);
    SDL_AudioSpec want{};
    want.freq = PlayerRate;
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(channels);
    want.samples = Uint16(frames);
    want.callback = callback;
    want.userdata = userdata;
    // No changes allowed: SDL converts to whatever the device really takes.
    return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

// Waits on wake until done is set, or FadeWaitMs have passed.
void AwaitSilence(SDL_sem* wake, const std::atomic<bool>& done)
{
    const Uint32 start = SDL_GetTicks();
    while (!done.load(std::memory_order_acquire) && SDL_GetTicks() - start < FadeWaitMs)
        SDL_SemWaitTimeout(wake, 10);
}

// One tracker tune, from its start to its stop. The feeder thread mixes into the ring, the device's
// callback plays from it; stop, the ring's two counters and the semaphore are all they share.
struct XmTune {
    const unsigned char* image = nullptr;
    int size = 0;
    std::thread* thread = nullptr;
    SDL_sem* wake = nullptr;          // posted by stop and by the callback when the ring needs more
    std::atomic<bool> stop{false};    // set by the main thread
    std::atomic<bool> silent{false};  // the callback has played the fade out
    std::atomic<bool> asked{false};   // the callback has posted for a refill not yet made
    std::atomic<std::uint32_t> mixed{0}, played{0};  // frames, counted on for ever
    Fade fade;                                       // the callback's own
    std::int16_t ring[2 * RingFrames];
};

// Held through pointers: the process may end with a tune playing, and a joinable std::thread
// must never meet a static destructor.
XmTune* CurrentXm = nullptr;

void FeedXm(void* userdata, Uint8* stream, int len)
{
    XmTune* tune = static_cast<XmTune*>(userdata);
    std::int16_t* out = reinterpret_cast<std::int16_t*>(stream);
    const int frames = len / int(2 * sizeof(std::int16_t));
    std::uint32_t played = tune->played.load(std::memory_order_relaxed);
    const std::uint32_t ready = tune->mixed.load(std::memory_order_acquire) - played;
    const int take = int(ready < std::uint32_t(frames) ? ready : std::uint32_t(frames));
    for (int f = 0; f < take; ++f, ++played) {
        const std::uint32_t at = played % RingFrames;
        out[2 * f] = tune->ring[2 * at];
        out[2 * f + 1] = tune->ring[2 * at + 1];
    }
    std::memset(out + 2 * take, 0, std::size_t(frames - take) * 2 * sizeof(std::int16_t));
    tune->played.store(played, std::memory_order_release);
    const bool stopping = tune->stop.load(std::memory_order_acquire);
    if (!StepFade(tune->fade, !stopping, out, frames, 2) || !stopping) {
        const std::uint32_t left = tune->mixed.load(std::memory_order_relaxed) - played;
        if (left <= RingFrames - RefillFrames && !tune->asked.exchange(true, std::memory_order_acq_rel))
            SDL_SemPost(tune->wake);
        return;
    }
    // This buffer ends in silence: the device may close.
    if (!tune->silent.exchange(true, std::memory_order_acq_rel))
        SDL_SemPost(tune->wake);
}

// Mixes frames into the ring after what is there; the ring has room for them.
void MixInto(XmTune* tune, XmRenderer* xm, int frames)
{
    std::uint32_t mixed = tune->mixed.load(std::memory_order_relaxed);
    while (frames > 0) {
        const int at = int(mixed % RingFrames);
        const int n = frames < RingFrames - at ? frames : RingFrames - at;
        RenderXm(xm, tune->ring + 2 * at, n);
        mixed += std::uint32_t(n), frames -= n;
    }
    tune->mixed.store(mixed, std::memory_order_release);
}

void MixXmTune(XmTune* tune)
{
    pthread_setname_np(pthread_self(), "quorvane-xm");  // so that top -H and perf name it
    XmRenderer* xm = OpenXmRenderer(tune->image, tune->size);
    if (xm == nullptr)
        return;
    // The opening is mixed before the device opens, so the tune sounds as soon as it is open.
    MixInto(tune, xm, RingFrames);
    const SDL_AudioDeviceID dev = OpenOutput(2, DeviceFrames, FeedXm, tune);
    if (dev == 0) {
        CloseXmRenderer(xm);
        return;
    }
    SDL_PauseAudioDevice(dev, 0);
    // Asleep until the callback asks for more or the main thread says stop.
    while (!tune->stop.load(std::memory_order_acquire)) {
        SDL_SemWait(tune->wake);
        if (tune->stop.load(std::memory_order_acquire))
            break;
        const std::uint32_t queued =
            tune->mixed.load(std::memory_order_relaxed) - tune->played.load(std::memory_order_acquire);
        if (queued <= RingFrames - RefillFrames)
            MixInto(tune, xm, int(RingFrames - queued));
        tune->asked.store(false, std::memory_order_release);
    }
    AwaitSilence(tune->wake, tune->silent);
    SDL_PauseAudioDevice(dev, 1);
    CloseOutput(dev);
    CloseXmRenderer(xm);
}

void StopXm()
{
    if (CurrentXm == nullptr)
        return;
    CurrentXm->stop.store(true, std::memory_order_release);
    SDL_SemPost(CurrentXm->wake);
    CurrentXm->thread->join();
    SDL_DestroySemaphore(CurrentXm->wake);
    delete CurrentXm->thread;
    delete CurrentXm;
    CurrentXm = nullptr;
}

// The SID tune renders in the device's callback; stop lets the callback fade it out, then detaches it
// under the device lock. The renderer is made on a thread of its own, since its first one waits for
// reSIDfp's tables: the intro runs meanwhile and the tune sounds, from its beginning, once they are
// ready.
struct SidOutput {
    SDL_AudioDeviceID dev = 0;
    SidRenderer* sid = nullptr;
    std::int16_t ahead[SidDeviceFrames];  // rendered before the output is resumed
    int aheadLeft = 0;
    const unsigned char* image = nullptr;
    int size = 0, subtune = 0;
    Fade fade;                        // the callback's own
    SDL_sem* wake = nullptr;          // posted by the callback once its fade out has played
    std::atomic<bool> stop{false};    // set by the main thread
    std::atomic<bool> silent{false};  // set by the callback
    // Between the main thread and the one making the renderer, until the device is open.
    std::mutex lock;
    bool ready = false, resumed = false, stopped = false;
};

SidOutput* CurrentSid = nullptr;

void FeedSid(void* userdata, Uint8* stream, int len)
{
    SidOutput* out = static_cast<SidOutput*>(userdata);
    std::int16_t* samples = reinterpret_cast<std::int16_t*>(stream);
    const int all = len / int(sizeof(std::int16_t));
    int count = all;
    if (out->sid == nullptr || out->silent.load(std::memory_order_relaxed)) {
        std::memset(stream, 0, std::size_t(len));
        return;
    }
    if (out->aheadLeft > 0) {
        const int n = out->aheadLeft < count ? out->aheadLeft : count;
        std::memcpy(samples, out->ahead + (SidDeviceFrames - out->aheadLeft),
                    std::size_t(n) * sizeof(std::int16_t));
        out->aheadLeft -= n, samples += n, count -= n;
    }
    if (count > 0)
        RenderSid(out->sid, samples, count);
    const bool stopping = out->stop.load(std::memory_order_acquire);
    if (StepFade(out->fade, !stopping, reinterpret_cast<std::int16_t*>(stream), all, 1) && stopping) {
        out->silent.store(true, std::memory_order_release);
        SDL_SemPost(out->wake);
    }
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
        RenderSid(sid, out->ahead, SidDeviceFrames);
        out->aheadLeft = SidDeviceFrames;
        out->sid = sid;
        dev = OpenOutput(1, SidDeviceFrames, FeedSid, out);  // a device opens paused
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
        SDL_DestroySemaphore(out->wake);
        delete out;
    }
}

}  // namespace

void XmPlay(const unsigned char* image, int size, int source)
{
    StopXm();
    if (image == nullptr || size <= 0 || source != XmSourceMemory || !AudioReady())
        return;
    SDL_sem* wake = SDL_CreateSemaphore(0);
    if (wake == nullptr)
        return;
    CurrentXm = new XmTune;
    CurrentXm->image = image, CurrentXm->size = size;
    CurrentXm->wake = wake;
    CurrentXm->thread = new std::thread(MixXmTune, CurrentXm);
}

void SidStart(const unsigned char* image, int size, int subtune)
{
    SidStop();
    if (!AudioReady())
        return;
    SDL_sem* wake = SDL_CreateSemaphore(0);
    if (wake == nullptr)
        return;
    SidOutput* out = new SidOutput;
    out->image = image, out->size = size, out->subtune = subtune;
    out->wake = wake;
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
    bool playing = false;
    {
        std::lock_guard<std::mutex> hold(out->lock);
        if (!out->ready) {
            out->stopped = true;  // the preparing thread closes what it made
            return;
        }
        playing = out->resumed;
    }
    if (out->dev != 0) {
        out->stop.store(true, std::memory_order_release);
        if (playing)
            AwaitSilence(out->wake, out->silent);
        SDL_PauseAudioDevice(out->dev, 1);
        SDL_LockAudioDevice(out->dev);
        SidRenderer* sid = out->sid;
        out->sid = nullptr;
        SDL_UnlockAudioDevice(out->dev);
        CloseOutput(out->dev);
        CloseSidRenderer(sid);
    }
    SDL_DestroySemaphore(out->wake);
    delete out;
}

void StopSound()
{
    SidStop();
    StopXm();
}
