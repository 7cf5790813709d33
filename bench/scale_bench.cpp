// bench/scale_bench.cpp -- presenting's own work: the frame scaled into windows of common sizes
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "assets/images.h"
#include "platform/scale.h"
#include "shell/frame.h"

namespace {

std::vector<std::uint32_t> Target(std::size_t(MaxScaledSide) * 2160);

// The frame at w x h as the window paths present it: args are the scaled frame's size.
void SharpScale(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    PrepareScale(w, h);
    for (auto _ : state) {
        ScaleFrame(BackgroundBuffer, Target.data(), w);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

// What a GL quad with nearest sampling computes, the previous way of filling the screen.
void NearestScale(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    std::vector<int> cols(std::size_t(w), 0);
    for (int x = 0; x < w; ++x)
        cols[std::size_t(x)] = int((2LL * x + 1) * 800 / (2LL * w));
    for (auto _ : state) {
        for (int y = 0; y < h; ++y) {
            const Pixel* row = BackgroundBuffer + 800 * int((2LL * y + 1) * 600 / (2LL * h));
            std::uint32_t* out = Target.data() + std::size_t(w) * std::size_t(y);
            for (int x = 0; x < w; ++x)
                out[x] = row[cols[std::size_t(x)]];
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

}  // namespace

BENCHMARK(SharpScale)
    ->Args({800, 600})
    ->Args({1024, 768})
    ->Args({1440, 1080})
    ->Args({1280, 960})
    ->Args({640, 480})
    ->Args({2880, 2160});
BENCHMARK(NearestScale)->Args({1024, 768})->Args({1440, 1080})->Args({2880, 2160});
