// bench/frame_bench.cpp -- the frame-wide operations beside a plain copy of one frame
#include <benchmark/benchmark.h>

#include <cstring>

#include "assets/images.h"
#include "shell/frame.h"

namespace {

// Times whole-frame work and one small blend; the bytes-per-second rates of the plain memcpy into
// this array give the yardstick for the background copy and the clear.
Pixel CopyTarget[FramePixels];

void MemcpyFrame(benchmark::State& state)
{
    for (auto _ : state) {
        std::memcpy(CopyTarget, BackgroundBuffer, sizeof CopyTarget);
        // The array is local to this file and nothing reads it, so without this escape and the
        // clobber after it the compiler could drop the copy.
        benchmark::DoNotOptimize(CopyTarget);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(sizeof CopyTarget));
}

void CopyBackgroundFrame(benchmark::State& state)
{
    for (auto _ : state) {
        CopyBackground();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(sizeof WorkBuffer));
}

void ClearWorkBufferFrame(benchmark::State& state)
{
    for (auto _ : state) {
        ClearWorkBuffer();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(sizeof WorkBuffer));
}

// The scrollbar thumb: 14 x 31 pixels.
void BlendRectThumb(benchmark::State& state)
{
    for (auto _ : state) {
        BlendRect(765, 130, 13, 30, 100, 120, 40, 40);
        benchmark::ClobberMemory();
    }
    // Items are pixels, 14 * 31 = 434 a pass, one more each way than the 13 and 30 passed above.
    state.SetItemsProcessed(state.iterations() * 14 * 31);
}

BENCHMARK(MemcpyFrame);
BENCHMARK(CopyBackgroundFrame);
BENCHMARK(ClearWorkBufferFrame);
BENCHMARK(BlendRectThumb);

}  // namespace
