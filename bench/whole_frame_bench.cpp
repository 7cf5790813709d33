// bench/whole_frame_bench.cpp -- one whole reader frame and one whole intro frame beside a frame memcpy
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/scripted/scripted.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "shell/frame.h"
#include "shell/shell.h"

namespace {

Pixel Copy[FramePixels];

void StartOnce()
{
    static bool started = false;
    if (!started) {
        StartUp();
        started = true;
    }
}

// The section and first line whose screen holds the most characters that are not blank.
void ShowDensestScreen()
{
    int best = -1, bestSection = 1, bestTop = 0;
    for (int n = 1; n <= SectionCount; ++n) {
        SelectSection(n);
        const int last = LineCount > VisibleLines ? LineCount - VisibleLines : 0;
        for (int top = 0; top <= last; ++top) {
            int ink = 0;
            for (int i = top; i < top + VisibleLines + 2 && i < LineCount; ++i)
                for (char c : PageLines[i])
                    ink += c != ' ';
            if (ink > best)
                best = ink, bestSection = n, bestTop = top;
        }
    }
    SelectSection(bestSection);
    ShownSection = CurrentSection = bestSection;
    TopLine = bestTop;
    SubLineOffset = 6;
}

void FrameMemcpy(benchmark::State& state)
{
    for (auto _ : state) {
        std::memcpy(Copy, BackgroundBuffer, sizeof Copy);
        benchmark::DoNotOptimize(Copy);
        benchmark::ClobberMemory();
    }
}

void WholeReaderFrame(benchmark::State& state)
{
    StartOnce();
    ShowDensestScreen();
    ScriptedSetPointer(400, 300);  // over the text: the pointer mode and icon of a reader scrolling
    for (auto _ : state) {
        RunReaderFrame();
        benchmark::ClobberMemory();
    }
}

void WholeIntroFrame(benchmark::State& state)
{
    StartOnce();
    for (auto _ : state) {
        RunIntroFrame();
        ClearWorkBuffer();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(FrameMemcpy);
BENCHMARK(WholeReaderFrame);
BENCHMARK(WholeIntroFrame);
