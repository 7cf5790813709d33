// tests/random_frame.h -- an 800 x 600 frame of random pixels, the same for the same seed
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/platform.h"

inline std::vector<std::uint32_t> RandomFrame(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint32_t> f(FrameWidth * FrameHeight);
    for (auto& p : f)
        p = random() & 0xFFFFFF;
    return f;
}
