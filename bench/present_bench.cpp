// bench/present_bench.cpp -- the present's own work on running frames: all rows scaled, or the rows
// found changed against the frame shown before (the comparison included)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/issue_setup.h"
#include "platform/front.h"
#include "platform/scale.h"
#include "platform/scripted/scripted.h"
#include "shell/frame.h"
#include "shell/shell.h"

namespace {

// Consecutive frames of a standing reader (pointer over the text) or of the intro, played forth and
// back so that every present follows its neighbour.
constexpr int Recorded = 8;

struct Frames {
    std::vector<std::uint32_t> pixels;
    const std::uint32_t* at(int i) const
    {
        return pixels.data() + std::size_t(FramePixels) * std::size_t(i);
    }
};

const Frames& Record(bool reader)
{
    static Frames frames[2];
    Frames& f = frames[reader];
    if (!f.pixels.empty())
        return f;
    StartMagazineOnce();
    f.pixels.resize(std::size_t(FramePixels) * Recorded);
    if (reader) {
        ShowScreen(FindDensestScreen());
        ScriptedSetPointer(400, 300);
        for (int i = 0; i < 4; ++i)
            RunReaderFrame();  // the glows settle
    }
    for (int i = 0; i < Recorded; ++i) {
        if (reader) {
            RunReaderFrame();
        } else {
            ScriptedSetClock(10.0 + i / 60.0);
            ClearWorkBuffer();
            RunIntroFrame();
        }
        std::memcpy(f.pixels.data() + std::size_t(FramePixels) * std::size_t(i), WorkBuffer,
                    sizeof WorkBuffer);
    }
    return f;
}

int Step(int n)
{
    const int k = n % (2 * Recorded - 2);
    return k < Recorded ? k : 2 * Recorded - 2 - k;
}

std::vector<std::uint32_t> Target(std::size_t(MaxScaledSide) * 2160);

// args: reader (1) or intro (0), then the scaled frame's size.
void PresentAllRows(benchmark::State& state)
{
    const Frames& f = Record(state.range(0) != 0);
    const int w = int(state.range(1)), h = int(state.range(2));
    PrepareScale(w, h);
    int n = 0;
    for (auto _ : state) {
        ScaleFrame(f.at(Step(n++)), Target.data(), w);
        benchmark::ClobberMemory();
    }
}

void PresentChangedRows(benchmark::State& state)
{
    const Frames& f = Record(state.range(0) != 0);
    const int w = int(state.range(1)), h = int(state.range(2));
    PrepareScale(w, h);
    static RowBand bands[MaxRowBands];
    ForgetShownFrame();
    TakeChangedRows(f.at(0), bands);
    int n = 1;
    long long rows = 0;
    for (auto _ : state) {
        const std::uint32_t* frame = f.at(Step(n++));
        const int count = TakeChangedRows(frame, bands);
        for (int i = 0; i < count; ++i) {
            const RowBand r = ScaledRows(bands[i]);
            ScaleFrameRows(frame, Target.data() + std::size_t(w) * std::size_t(r.first), w, r);
            rows += bands[i].count;
        }
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int reader : {0, 1})
        for (const auto& s : {std::pair{800, 600}, std::pair{1440, 1080}})
            b->Args({reader, s.first, s.second});
}

}  // namespace

BENCHMARK(PresentAllRows)->Apply(Sizes);
BENCHMARK(PresentChangedRows)->Apply(Sizes);
