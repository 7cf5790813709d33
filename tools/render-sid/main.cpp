// tools/render-sid/main.cpp -- renders the intro's SID tune up to the end of its first loop, for players
// that cannot run the 6502 and SID emulation themselves (the browser edition, which compresses it)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "content/issue.h"
#include "music/music.h"
#include "platform/players/players.h"
#include "platform/printable.h"

namespace {

// A PAL machine's frame: 312 lines of 63 cycles at 985248 Hz; the play routine runs once a frame.
constexpr double SamplesPerFrame = PlayerRate * 19656.0 / 985248.0;
constexpr int MaxFrames = 150 * 50;  // long enough to see a tune of up to a minute loop twice
// After the loop's end the recording carries the loop's first samples once more, never played: a lossy
// encoder then codes the seam as the player plays it, back to the loop's start, and not an end of sound.
constexpr long TailSamples = 4410;

long FrameStart(long frame)
{
    return long(double(frame) * SamplesPerFrame + 0.5);
}

using Snapshot = std::uint64_t;

// The notes, waveforms, envelopes and filter routing. Pulse widths and the filter cutoff are left out:
// the player's sweeps run on across the loop, so they never repeat with the song.
Snapshot Hash(const std::uint8_t* regs)
{
    constexpr bool Sweeps[25] = {0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0};
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < 25; ++i)
        if (!Sweeps[i])
            h = (h ^ regs[i]) * 1099511628211ull;
    return h;
}

// The loop: the period from whose start on the most of the render repeats (the shortest such period),
// seen at least twice within what was rendered. A short repeat near the end (a bar played twice) covers
// less than the tune's own loop, which reaches back to where the tune first comes round.
bool FindLoop(const std::vector<Snapshot>& s, long& start, long& period)
{
    const long n = long(s.size());
    start = n;
    for (long p = 50; 2 * p < n; ++p) {
        long first = n - p;  // frames from 'first' on repeat p later
        while (first > 0 && s[first - 1] == s[first - 1 + p])
            --first;
        if (first + 2 * p <= n && first < start)
            start = first, period = p;
    }
    return start < n;
}

bool WriteAll(const char* path, const void* data, std::size_t size)
{
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvane-render-sid OUT.pcm OUT.json\n");
        return 2;
    }
    SidRenderer* sid = OpenSidRenderer(IssueIntroTune.bytes, IssueIntroTune.size, IntroSubtune);
    if (sid == nullptr) {
        std::fprintf(stderr, "quorvane-render-sid: the issue's SID tune cannot be played\n");
        return 1;
    }
    // Registers are taken half way through each frame, well after the play routine has written them.
    std::vector<std::int16_t> sound(std::size_t(FrameStart(MaxFrames)) + 1);
    std::vector<Snapshot> frames;
    long done = 0;
    for (long f = 0; f < MaxFrames; ++f) {
        const long middle = long(double(f) * SamplesPerFrame + SamplesPerFrame / 2.0);
        RenderSid(sid, sound.data() + done, int(middle - done));
        done = middle;
        std::uint8_t regs[25];
        SidRegisters(sid, regs);
        frames.push_back(Hash(regs));
    }
    CloseSidRenderer(sid);

    long start = 0, period = 0;
    if (!FindLoop(frames, start, period)) {
        std::fprintf(stderr, "quorvane-render-sid: the SID tune does not repeat within %d frames\n",
                     MaxFrames);
        return 1;
    }
    const long loopStart = FrameStart(start), loopEnd = FrameStart(start + period);
    sound.resize(std::size_t(loopEnd + TailSamples));
    std::copy(sound.begin() + loopStart, sound.begin() + loopStart + TailSamples, sound.begin() + loopEnd);
    char json[200];
    std::snprintf(json, sizeof json,
                  "{\"rate\": %d, \"samples\": %ld, \"loopStart\": %ld, \"loopEnd\": %ld, "
                  "\"loopFrames\": [%ld, %ld]}\n",
                  PlayerRate, loopEnd + TailSamples, loopStart, loopEnd, start, start + period);
    // Little-endian 16-bit mono, as the page's decoder reads it.
    std::vector<unsigned char> bytes(sound.size() * 2);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const auto v = std::uint16_t(sound[i]);
        bytes[2 * i] = (unsigned char)(v & 0xFF);
        bytes[2 * i + 1] = (unsigned char)(v >> 8);
    }
    if (!WriteAll(argv[1], bytes.data(), bytes.size()) || !WriteAll(argv[2], json, std::strlen(json))) {
        std::fprintf(stderr, "quorvane-render-sid: cannot write %s or %s\n", Printable(argv[1]).c_str(),
                     Printable(argv[2]).c_str());
        return 1;
    }
    std::printf("intro tune: %.2f s, loops from %.2f s (frame %ld) for %ld frames\n",
                double(loopEnd) / PlayerRate, double(loopStart) / PlayerRate, start, period);
    return 0;
}
