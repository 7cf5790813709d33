// platform/players/sid_renderer.cpp -- PSID tunes through libsidplayfp's 6502 and reSIDfp
#include <sidplayfp/SidConfig.h>
#include <sidplayfp/SidInfo.h>
#include <sidplayfp/SidTune.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/players/players.h"

struct SidRenderer {
    sidplayfp engine;
    ReSIDfpBuilder builder{"quorvane"};
    SidTune tune;
    bool failed = false;

    SidRenderer(const unsigned char* image, int size) : tune(image, std::uint_least32_t(size)) {}
};

namespace {

// reSIDfp's full-volume output sits about 9.5 dB under our tracker tunes; this brings the intro's tune
// to their loudness, so the change-over does not jump. Its peaks stay well under full scale.
constexpr int SidGain = 3;

// reSIDfp builds its tables on the first create; whoever creates first builds them, one at a time.
std::mutex TablesLock;

}  // namespace

SidRenderer* OpenSidRenderer(const unsigned char* image, int size, int subtune)
{
    if (image == nullptr || size <= 0 || subtune < 0)
        return nullptr;
    SidRenderer* sid = new SidRenderer(image, size);
    bool ok = sid->tune.getStatus();
    // The player counts songs from 1; 0 would mean the tune's own start song.
    ok = ok && sid->tune.selectSong(unsigned(subtune) + 1) == unsigned(subtune) + 1;
    if (ok) {
        std::lock_guard<std::mutex> hold(TablesLock);
        ok = sid->builder.create(sid->engine.info().maxsids()) > 0 && sid->builder.getStatus();
    }
    if (ok) {
        SidConfig cfg;
        cfg.frequency = PlayerRate;
        cfg.playback = SidConfig::MONO;
        cfg.sidEmulation = &sid->builder;
        cfg.samplingMethod = SidConfig::INTERPOLATE;
        cfg.powerOnDelay = 0;  // the same sound on every start
        ok = sid->engine.config(cfg) && sid->engine.load(&sid->tune);
    }
    if (!ok) {
        delete sid;
        return nullptr;
    }
    return sid;
}

void WarmSidTables()
{
    std::thread([] {
        std::lock_guard<std::mutex> hold(TablesLock);
        ReSIDfpBuilder builder("warm");
        builder.create(1);
    }).detach();
}

void RenderSid(SidRenderer* sid, std::int16_t* out, int samples)
{
    int done = 0;
    if (!sid->failed)
        done = int(sid->engine.play(out, std::uint_least32_t(samples)));
    for (int i = 0; i < done; ++i)
        out[i] = std::int16_t(std::clamp(out[i] * SidGain, -32768, 32767));
    if (done < samples) {
        sid->failed = true;
        std::memset(out + done, 0, std::size_t(samples - done) * sizeof(std::int16_t));
    }
}

void SidRegisters(SidRenderer* sid, std::uint8_t regs[25])
{
    std::uint8_t all[32] = {};
    sid->engine.getSidStatus(0, all);
    std::memcpy(regs, all, 25);
}

void CloseSidRenderer(SidRenderer* sid)
{
    delete sid;
}

std::vector<std::int16_t> RenderSidOffline(const unsigned char* image, int size, int subtune,
                                           double seconds)
{
    SidRenderer* sid = OpenSidRenderer(image, size, subtune);
    if (sid == nullptr || !(seconds > 0.0))
        return CloseSidRenderer(sid), std::vector<std::int16_t>();
    std::vector<std::int16_t> out(std::size_t(seconds * PlayerRate));
    constexpr int Chunk = 4410;
    for (std::size_t done = 0; done < out.size(); done += Chunk) {
        const std::size_t left = out.size() - done;
        RenderSid(sid, out.data() + done, int(left < Chunk ? left : Chunk));
    }
    CloseSidRenderer(sid);
    return out;
}
