// bench/page_bench.cpp -- the page renderer on the densest screen beside the background copy
#include <benchmark/benchmark.h>

#include <string>

#include "assets/reader_font.h"
#include "bench/issue_setup.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/page.h"
#include "shell/frame.h"

namespace {

const Screen& Densest()
{
    static const Screen screen = (StartMagazineOnce(), FindDensestScreen());
    return screen;
}

void ShowDensest(benchmark::State& state)
{
    ShowScreen(Densest());
    state.SetLabel("section " + std::to_string(Densest().section) + " line " + std::to_string(Densest().top) +
                   ", " + std::to_string(Densest().ink) + " characters");
}

void PageDensestScreen(benchmark::State& state)
{
    ShowDensest(state);
    for (auto _ : state) {
        RenderPage(TopLine);
        benchmark::ClobberMemory();
    }
}

void PageBackgroundCopy(benchmark::State& state)
{
    StartMagazineOnce();
    for (auto _ : state) {
        CopyBackground();
        benchmark::ClobberMemory();
    }
}

// The frame as the reader loop starts it: the copy, then the page over it.
void PageCopyAndRender(benchmark::State& state)
{
    ShowDensest(state);
    for (auto _ : state) {
        CopyBackground();
        RenderPage(TopLine);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(PageDensestScreen);
BENCHMARK(PageBackgroundCopy);
BENCHMARK(PageCopyAndRender);
