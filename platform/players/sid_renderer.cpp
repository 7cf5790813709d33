// platform/players/sid_renderer.cpp -- PSID tunes through libsidplayfp's 6502 and reSIDfp
#include <sidplayfp/SidConfig.h>
#include <sidplayfp/SidInfo.h>
#include <sidplayfp/SidTune.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/players/players.h"

struct SidRenderer {
    sidplayfp engine;
    ReSIDfpBuilder builder{"quorvane"};
    SidTune tune;
    bool failed = false;
    double offset = 0.0;  // the output's slow offset, as the blocker follows it
    long rendered = 0;    // samples since the start

    SidRenderer(const unsigned char* image, int size) : tune(image, std::uint_least32_t(size)) {}
};

namespace {

// reSIDfp's full-volume output sits about 9.5 dB under our tracker tunes; this brings the intro's tune
// to their loudness, so the change-over does not jump. Its peaks stay well under full scale.
constexpr int SidGain = 3;

// The emulated machine's output stands far off zero after its reset and its own output filter takes some
// 300 ms to bring it down. A high-pass follows that offset closely at first (110 Hz) and glides down to
// 10 Hz, far under the tune's lowest note, within the first second.
constexpr double OffsetSettledHz = 10.0;
constexpr double OffsetStartHz = 100.0;  // added at the start, gone with the glide
constexpr double OffsetGlideSeconds = 0.2;
constexpr long OffsetGlideSamples = 3 * PlayerRate;  // after that the glide is under 0.001 Hz

double OffsetWeight(double hz)
{
    return 1.0 - std::exp(-2.0 * 3.14159265358979323846 * hz / PlayerRate);
}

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
    static const double settled = OffsetWeight(OffsetSettledHz);
    for (int i = 0; i < done; ++i, ++sid->rendered) {
        const double x = out[i];
        double weight = settled;
        if (sid->rendered == 0)
            sid->offset = x;  // from the first sample's own level: no step
        if (sid->rendered < OffsetGlideSamples)
            weight =
                OffsetWeight(OffsetSettledHz + OffsetStartHz * std::exp(-double(sid->rendered) /
                                                                        (OffsetGlideSeconds * PlayerRate)));
        const double y = (x - sid->offset) * SidGain;
        sid->offset += weight * (x - sid->offset);
        out[i] = std::int16_t(std::clamp(std::lrint(y), -32768L, 32767L));
    }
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

std::vector<std::int16_t> RenderSidOffline(const unsigned char* image, int size, int subtune, double seconds)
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
