// platform/players/players.h -- the XM and SID renderers both backends share
#pragma once
#include <cstdint>
#include <vector>

// Renders seconds of a module to 44.1 kHz 16-bit stereo, interleaved; empty when it cannot be loaded.
std::vector<std::int16_t> RenderXmOffline(const unsigned char* image, int size, double seconds);
// Renders seconds of a PSID sub-tune (counted from 0) to 44.1 kHz 16-bit mono; empty on failure.
std::vector<std::int16_t> RenderSidOffline(const unsigned char* image, int size, int subtune,
                                           double seconds);
