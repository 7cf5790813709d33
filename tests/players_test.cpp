// tests/players_test.cpp -- the committed tunes render to sound without seams; broken images render nothing
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <xmp.h>

#include "platform/players/players.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Sound = std::vector<std::int16_t>;

Bytes ReadTune(const std::string& name)
{
    std::ifstream in(std::string(QUORVANE_SOURCE_DIR) + "/content/tunes/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double Rms(const Sound& s)
{
    double sum = 0;
    for (std::int16_t v : s)
        sum += double(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

int ClippedSamples(const Sound& s)
{
    int n = 0;
    for (std::int16_t v : s)
        n += v >= 32767 || v <= -32767;
    return n;
}

double MeanAbsDifference(const Sound& a, const Sound& b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += std::fabs(double(a[i]) - double(b[i]));
    return sum / double(a.size() < b.size() ? a.size() : b.size());
}

Bytes Garbage(std::size_t size)
{
    Bytes g(size);
    std::uint32_t x = 12345;
    for (unsigned char& c : g)
        x = x * 1103515245u + 12345u, c = static_cast<unsigned char>(x >> 16);
    return g;
}

class XmTune : public ::testing::TestWithParam<int> {};

TEST_P(XmTune, RendersAudibleUnclippedStereo)
{
    const Bytes xm = ReadTune("tune-" + std::to_string(GetParam()) + ".xm");
    ASSERT_FALSE(xm.empty()) << "content/tunes/tune-" << GetParam() << ".xm is missing";
    const Sound s = RenderXmOffline(xm.data(), int(xm.size()), 20.0);
    ASSERT_EQ(s.size(), std::size_t(2 * 20 * 44100));
    EXPECT_GT(Rms(s), 500.0);
    EXPECT_LE(ClippedSamples(s), int(s.size() / 10000));
    // Sound in both halves: the tune does not fall silent after its opening.
    const Sound late(s.begin() + long(s.size() / 2), s.end());
    EXPECT_GT(Rms(late), 300.0);
}

// The module's own length to its loop, as libxmp reckons it.
double ModuleSeconds(const Bytes& xm)
{
    xmp_context ctx = xmp_create_context();
    double seconds = 0;
    if (xmp_load_module_from_memory(ctx, xm.data(), long(xm.size())) == 0) {
        xmp_start_player(ctx, 44100, 0);
        xmp_frame_info info;
        xmp_get_frame_info(ctx, &info);
        seconds = info.total_time / 1000.0;
        xmp_end_player(ctx);
        xmp_release_module(ctx);
    }
    xmp_free_context(ctx);
    return seconds;
}

double Decibels(double rms)
{
    return 20.0 * std::log10(rms / 32768.0);
}

// The side signal (L - R) / 2 against the mid (L + R) / 2, in dB.
double SideToMid(const Sound& stereo)
{
    double mid = 0, side = 0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const double m = (double(stereo[i]) + stereo[i + 1]) / 2, d = (double(stereo[i]) - stereo[i + 1]) / 2;
        mid += m * m, side += d * d;
    }
    return 10.0 * std::log10(side / mid);
}

// A minute of the intro's tune as the program plays it, rendered once for all four comparisons.
const Sound& IntroMinute()
{
    static const Sound minute = [] {
        const Bytes sid = ReadTune("intro.sid");
        return RenderSidOffline(sid.data(), int(sid.size()), 2, 60.0);
    }();
    return minute;
}

// What a reader hears for an hour: no jump in level at the change-over from the intro, a stereo image
// over the whole tune, not a mono one, and three and a half minutes before the tune comes round again.
TEST_P(XmTune, SoundsAsLoudAsTheIntroWideAndLong)
{
    const Bytes xm = ReadTune("tune-" + std::to_string(GetParam()) + ".xm");
    const Sound minute = RenderXmOffline(xm.data(), int(xm.size()), 60.0);
    const Sound& intro = IntroMinute();
    ASSERT_EQ(minute.size(), std::size_t(2 * 60 * 44100));
    ASSERT_EQ(intro.size(), std::size_t(60 * 44100));
    EXPECT_EQ(ClippedSamples(intro), 0);
    EXPECT_NEAR(Decibels(Rms(minute)), Decibels(Rms(intro)), 1.5);
    const double seconds = ModuleSeconds(xm);
    EXPECT_GE(seconds, 210.0);
    const Sound whole = RenderXmOffline(xm.data(), int(xm.size()), seconds);
    ASSERT_FALSE(whole.empty());
    EXPECT_GE(SideToMid(whole), -12.0);
}

INSTANTIATE_TEST_SUITE_P(Tunes, XmTune, ::testing::Values(1, 2, 3, 4));

TEST(XmRenderer, ATunePlaysOnPastItsEnd)
{
    const Bytes xm = ReadTune("tune-1.xm");
    ASSERT_FALSE(xm.empty()) << "content/tunes/tune-1.xm is missing";
    const double length = ModuleSeconds(xm);
    ASSERT_GT(length, 1.0);
    const Sound s = RenderXmOffline(xm.data(), int(xm.size()), length + 8.0);
    const Sound after(s.end() - 2 * 5 * 44100, s.end());  // the last five seconds, past the end
    EXPECT_GT(Rms(after), 300.0);
}

TEST(XmRenderer, BrokenImagesRenderNothing)
{
    const Bytes garbage = Garbage(20000);
    Bytes headerThenGarbage = ReadTune("tune-1.xm");
    if (headerThenGarbage.size() > 336)
        for (std::size_t i = 336; i < headerThenGarbage.size(); ++i)
            headerThenGarbage[i] = garbage[i % garbage.size()];
    Bytes signatureOnly(reinterpret_cast<const unsigned char*>("Extended Module: "),
                        reinterpret_cast<const unsigned char*>("Extended Module: ") + 17);
    const struct {
        const char* what;
        const unsigned char* bytes;
        int size;
    } cases[] = {
        {"no image", nullptr, 0},
        {"garbage", garbage.data(), int(garbage.size())},
        {"signature only", signatureOnly.data(), int(signatureOnly.size())},
        {"header cut at 60", headerThenGarbage.data(), headerThenGarbage.empty() ? 0 : 60},
        {"header, then garbage", headerThenGarbage.data(), int(headerThenGarbage.size())},
        {"negative size", garbage.data(), -5},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(RenderXmOffline(c.bytes, c.size, 1.0).empty()) << c.what;
}

TEST(XmRenderer, ATruncatedModuleNeverCrashes)
{
    const Bytes xm = ReadTune("tune-1.xm");
    ASSERT_FALSE(xm.empty()) << "content/tunes/tune-1.xm is missing";
    for (std::size_t cut : {xm.size() / 4, xm.size() / 2, xm.size() - 1}) {
        const Sound s = RenderXmOffline(xm.data(), int(cut), 1.0);
        EXPECT_TRUE(s.empty() || s.size() == 2 * 44100) << "cut at " << cut;
    }
}

TEST(SidRenderer, TheIntroTunePlaysItsThirdSong)
{
    const Bytes sid = ReadTune("intro.sid");
    ASSERT_FALSE(sid.empty()) << "content/tunes/intro.sid is missing";
    Sound songs[4];
    for (int n = 0; n < 4; ++n) {
        songs[n] = RenderSidOffline(sid.data(), int(sid.size()), n, 4.0);
        ASSERT_EQ(songs[n].size(), std::size_t(4 * 44100)) << "sub-tune " << n;
    }
    EXPECT_GT(Rms(songs[2]), 300.0);
    EXPECT_EQ(ClippedSamples(songs[2]), 0);
    // Each sub-tune is a song of its own: none plays the start song in place of another.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GT(MeanAbsDifference(songs[a], songs[b]), 50.0) << a << " and " << b;
    // Starting again gives the same song (the mixer's dither aside).
    const Sound again = RenderSidOffline(sid.data(), int(sid.size()), 2, 4.0);
    EXPECT_LT(MeanAbsDifference(songs[2], again), 2.0);
}

TEST(SidRenderer, BrokenImagesAndMissingSongsRenderNothing)
{
    const Bytes sid = ReadTune("intro.sid");
    const Bytes garbage = Garbage(6000);
    const int size = int(sid.size());
    const struct {
        const char* what;
        const unsigned char* bytes;
        int size;
        int subtune;
    } cases[] = {
        {"no image", nullptr, 0, 2},
        {"garbage", garbage.data(), int(garbage.size()), 2},
        {"header cut at 100", sid.data(), size < 100 ? 0 : 100, 2},
        {"header without data", sid.data(), size < 124 ? 0 : 124, 2},
        {"song 5 of 4", sid.data(), size, 4},
        {"negative sub-tune", sid.data(), size, -1},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(RenderSidOffline(c.bytes, c.size, c.subtune, 1.0).empty()) << c.what;
}

// ---- seams: starts, stops, the SID's offset and the tunes' openings ----

struct Stream {
    std::string name;
    Sound sound;
    int channels;
};

// Twenty seconds of each tune as the players render it.
const std::vector<Stream>& Streams()
{
    static const std::vector<Stream> streams = [] {
        std::vector<Stream> s;
        const Bytes sid = ReadTune("intro.sid");
        s.push_back({"intro.sid", RenderSidOffline(sid.data(), int(sid.size()), 2, 20.0), 1});
        for (int n = 1; n <= 4; ++n) {
            const Bytes xm = ReadTune("tune-" + std::to_string(n) + ".xm");
            s.push_back(
                {"tune-" + std::to_string(n) + ".xm", RenderXmOffline(xm.data(), int(xm.size()), 20.0), 2});
        }
        return s;
    }();
    return streams;
}

// The 99.9th percentile of the steps between neighbouring samples of one channel.
int StepPercentile(const Stream& s)
{
    std::vector<int> steps;
    for (std::size_t i = std::size_t(s.channels); i < s.sound.size(); ++i)
        steps.push_back(std::abs(s.sound[i] - s.sound[i - std::size_t(s.channels)]));
    std::sort(steps.begin(), steps.end());
    return steps.empty() ? 0 : steps[steps.size() * 999 / 1000];
}

// Applies a fade to frames [from, from + count) of a copy, in uneven pieces as a device asks for them.
Sound Faded(const Stream& s, std::size_t from, int count, Fade fade, bool up)
{
    Sound out(s.sound.begin() + long(from * std::size_t(s.channels)),
              s.sound.begin() + long((from + std::size_t(count)) * std::size_t(s.channels)));
    for (int done = 0, piece = 37; done < count; done += piece, piece = piece * 3 % 101 + 1)
        StepFade(fade, up, out.data() + done * s.channels, std::min(piece, count - done), s.channels);
    return out;
}

// The largest step a fade made beyond what the tune itself does there: before is the frame the
// listener heard just ahead of the faded ones (silence at a start).
int WorstSeam(const Stream& s, const Sound& faded, const std::int16_t* before, std::size_t from, int p999)
{
    int worst = 0;
    const int c = s.channels;
    for (std::size_t i = 0; i < faded.size(); ++i) {
        const int prev = i < std::size_t(c) ? before[i] : faded[i - std::size_t(c)];
        const int step = std::abs(faded[i] - prev);
        const std::size_t at = from * std::size_t(c) + i;
        const int own = at >= std::size_t(c) ? std::abs(s.sound[at] - s.sound[at - std::size_t(c)]) : 0;
        // A gain that moves by 1 / FadeFrames a frame adds at most that share of full scale.
        if (step > std::max(p999, own + 32768 / FadeFrames + 1))
            worst = std::max(worst, step);
    }
    return worst;
}

// Every start rises from silence and every stop falls to it within 10 ms, and neither makes a step
// larger than the tune's own; stops land on the loudest frame of each second, where a cut would show.
TEST(Fade, StartsAndStopsWithoutASeam)
{
    static_assert(FadeFrames <= PlayerRate / 100, "a fade lasts at most 10 ms");
    for (const Stream& s : Streams()) {
        ASSERT_EQ(s.sound.size(), std::size_t(s.channels * 20 * PlayerRate)) << s.name;
        const int p999 = StepPercentile(s);
        const std::int16_t silence[2] = {0, 0};
        const Sound start = Faded(s, 0, 2 * FadeFrames, Fade{}, true);
        EXPECT_EQ(WorstSeam(s, start, silence, 0, p999), 0) << s.name << " starts with a step";
        for (int second = 2; second < 10; ++second) {
            std::size_t loudest = std::size_t(second) * PlayerRate;
            for (std::size_t f = loudest; f < std::size_t(second + 1) * PlayerRate; ++f)
                if (std::abs(s.sound[f * std::size_t(s.channels)]) >
                    std::abs(s.sound[loudest * std::size_t(s.channels)]))
                    loudest = f;
            const Sound stop = Faded(s, loudest, PlayerRate / 100, Fade{FadeFrames}, false);
            const std::int16_t* before = s.sound.data() + (loudest - 1) * std::size_t(s.channels);
            EXPECT_EQ(WorstSeam(s, stop, before, loudest, p999), 0)
                << s.name << " stops with a step at " << loudest;
            EXPECT_EQ(stop.back(), 0) << s.name << " is not silent 10 ms after its stop";
            EXPECT_EQ(stop[std::size_t(FadeFrames * s.channels)], 0) << s.name;
        }
    }
}

// The emulated machine's start-up offset never reaches the output: its first 300 ms stand around zero.
TEST(SidRenderer, StartsWithoutAnOffset)
{
    const Sound& sid = Streams()[0].sound;
    double sum = 0;
    for (int i = 0; i < PlayerRate * 3 / 10; ++i)
        sum += sid[std::size_t(i)];
    EXPECT_NEAR(sum / (PlayerRate * 3 / 10), 0.0, 200.0);
}

// A tune's opening is no quieter than the tune: its first 10 s within 2 dB of its whole first pass.
TEST(Tunes, OpenAsLoudAsTheyPlay)
{
    const Bytes sid = ReadTune("intro.sid");
    struct Whole {
        std::string name;
        Sound sound;
    };
    std::vector<Whole> tunes;
    tunes.push_back({"intro.sid", RenderSidOffline(sid.data(), int(sid.size()), 2, 65.28)});
    for (int n = 1; n <= 4; ++n) {
        const Bytes xm = ReadTune("tune-" + std::to_string(n) + ".xm");
        tunes.push_back({"tune-" + std::to_string(n) + ".xm",
                         RenderXmOffline(xm.data(), int(xm.size()), ModuleSeconds(xm))});
    }
    for (std::size_t t = 0; t < tunes.size(); ++t) {
        const Sound& whole = tunes[t].sound;
        const std::size_t tenSeconds = std::size_t(Streams()[t].channels * 10 * PlayerRate);
        ASSERT_GT(whole.size(), tenSeconds) << tunes[t].name;
        const Sound opening(whole.begin(), whole.begin() + long(tenSeconds));
        EXPECT_NEAR(Decibels(Rms(opening)), Decibels(Rms(whole)), 2.0) << tunes[t].name;
    }
}

}  // namespace
