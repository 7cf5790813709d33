// platform/players/players.h -- the XM and SID renderers both backends share
#pragma once
#include <cstdint>
#include <vector>

constexpr int PlayerRate = 44100;

// A tracker module being mixed: 44.1 kHz 16-bit stereo, interleaved. It plays on by its restart
// position when it reaches its end. A renderer belongs to one thread at a time.
struct XmRenderer;
XmRenderer* OpenXmRenderer(const unsigned char* image, int size);  // nullptr when it cannot be loaded
void RenderXm(XmRenderer* xm, std::int16_t* out, int frames);      // silence after a failure
void CloseXmRenderer(XmRenderer* xm);

// A PSID sub-tune (counted from 0) with its init run: 44.1 kHz 16-bit mono, raised to the loudness of
// the tracker tunes, with the emulated machine's start-up offset taken out.
struct SidRenderer;
SidRenderer* OpenSidRenderer(const unsigned char* image, int size, int subtune);  // nullptr on failure
void RenderSid(SidRenderer* sid, std::int16_t* out, int samples);                 // silence after a failure
void CloseSidRenderer(SidRenderer* sid);
// The values last written to the SID's 25 writable registers ($d400-$d418).
void SidRegisters(SidRenderer* sid, std::uint8_t regs[25]);
// Builds reSIDfp's filter tables (once per process, about half a second) on a thread of its own, so
// that the first renderer finds them ready. Only for processes that end with _exit.
void WarmSidTables();

// A stream starts from silence and ends in it: each start and each stop ramps the gain over FadeFrames
// frames (5 ms), so no stream begins or ends mid-swing.
constexpr int FadeFrames = PlayerRate * 5 / 1000;
struct Fade {
    int level = 0;  // 0 silent .. FadeFrames full
};
// Moves the gain one step a frame towards full (up) or silence over interleaved frames and applies it;
// true once it has arrived.
bool StepFade(Fade& fade, bool up, std::int16_t* out, int frames, int channels);

// Renders seconds of a module to 44.1 kHz 16-bit stereo, interleaved; empty when it cannot be loaded.
std::vector<std::int16_t> RenderXmOffline(const unsigned char* image, int size, double seconds);
// Renders seconds of a PSID sub-tune (counted from 0) to 44.1 kHz 16-bit mono; empty on failure.
std::vector<std::int16_t> RenderSidOffline(const unsigned char* image, int size, int subtune, double seconds);
