// bench/hot_loops_bench.cpp -- the inner drawing loops one at a time: reader glyph rows, intro text, logo, scroller
#include <benchmark/benchmark.h>

#include <string>

#include "assets/reader_font.h"
#include "bench/issue_setup.h"
#include "intro/intro.h"
#include "intro/intro_font.h"
#include "intro/scroller.h"
#include "reader/navigation.h"
#include "shell/frame.h"

namespace {

// A line as dense as text gets: every cell a glyph with ink, none a space.
const std::string& DenseLine()
{
    static std::string line;
    if (line.empty())
        for (int k = 0; k < 90; ++k)
            line += char('A' + k % 26 + (k % 3 == 0 ? 32 : 0));
    return line;
}

// The page area filled with 33 dense lines, each cell whole: the opaque row loop alone.
void HotReaderWholeCells(benchmark::State& state)
{
    StartMagazineOnce();
    const std::string& line = DenseLine();
    for (auto _ : state) {
        for (int i = 0; i < VisibleLines; ++i)
            DrawReaderText(ViewLeft + 5, ViewTop + LinePitch * i, line, ViewLeft, ViewLeft + ViewWidth,
                           ViewTop, ViewTop + ViewHeight, 1 + i % 8);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * VisibleLines * 81);
}

// Lines half above the area and cut on the right: the clipped cells.
void HotReaderClippedCells(benchmark::State& state)
{
    StartMagazineOnce();
    const std::string& line = DenseLine();
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i)
            DrawReaderText(ViewLeft + 5 - 4 * i, ViewTop - 6, line, ViewLeft, ViewLeft + ViewWidth, ViewTop,
                           ViewTop + ViewHeight, 1 + i);
        benchmark::ClobberMemory();
    }
}

// The status window's transparent cells (codes 9 and 10).
void HotReaderTransparentCells(benchmark::State& state)
{
    StartMagazineOnce();
    const std::string& line = DenseLine();
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i)
            DrawReaderText(266, 61 + 12 * i, std::string_view(line).substr(0, 27), 266, 511, 61, 150,
                           9 + i % 2);
        benchmark::ClobberMemory();
    }
}

void HotIntroLogo(benchmark::State& state)
{
    StartMagazineOnce();
    for (auto _ : state) {
        DrawIntroLogo(50, 105);
        benchmark::ClobberMemory();
    }
}

// The five lines of large text where the intro draws them.
void HotIntroLines(benchmark::State& state)
{
    StartMagazineOnce();
    constexpr int Rows[6] = {0, 185, 370, 394, 434, 524};
    for (auto _ : state) {
        for (int n = 1; n <= 5; ++n)
            DrawIntroText(IntroLines[n], int(400 - 8 * IntroLines[n].size()), Rows[n], 15, 0xFFFFFF);
        benchmark::ClobberMemory();
    }
}

void HotIntroScroller(benchmark::State& state)
{
    StartMagazineOnce();
    for (auto _ : state) {
        DrawIntroScroller();
        benchmark::ClobberMemory();
    }
}

void HotIntroBandsAndBar(benchmark::State& state)
{
    StartMagazineOnce();
    for (auto _ : state) {
        DrawIntroBands();
        DrawIntroBar(130);
        benchmark::ClobberMemory();
    }
}

void HotClearFrame(benchmark::State& state)
{
    StartMagazineOnce();
    for (auto _ : state) {
        ClearWorkBuffer();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(HotReaderWholeCells);
BENCHMARK(HotReaderClippedCells);
BENCHMARK(HotReaderTransparentCells);
BENCHMARK(HotIntroLogo);
BENCHMARK(HotIntroLines);
BENCHMARK(HotIntroScroller);
BENCHMARK(HotIntroBandsAndBar);
BENCHMARK(HotClearFrame);
