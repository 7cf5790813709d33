// bench/whole_frame_bench.cpp -- one whole reader frame and one whole intro frame (beside MemcpyFrame)
#include <benchmark/benchmark.h>

#include "bench/issue_setup.h"
#include "platform/scripted/scripted.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "shell/frame.h"
#include "shell/reuse.h"
#include "shell/shell.h"

namespace {

// A reader standing still: after two frames the background, thumb and page come from the kept composition.
void WholeReaderFrame(benchmark::State& state)
{
    StartMagazineOnce();
    SetFrameReuse(true);
    ShowScreen(FindDensestScreen());
    ScriptedSetPointer(400, 300);  // over the text: the pointer mode and icon of a reader scrolling
    for (auto _ : state) {
        RunReaderFrame();
        benchmark::ClobberMemory();
    }
}

// The same frame composed anew every time, as while the page moves.
void WholeReaderFrameComposed(benchmark::State& state)
{
    StartMagazineOnce();
    SetFrameReuse(false);
    ShowScreen(FindDensestScreen());
    ScriptedSetPointer(400, 300);
    for (auto _ : state) {
        RunReaderFrame();
        benchmark::ClobberMemory();
    }
    SetFrameReuse(true);
}

void WholeIntroFrame(benchmark::State& state)
{
    StartMagazineOnce();
    for (auto _ : state) {
        RunIntroFrame();
        ClearDrawn();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(WholeReaderFrame);
BENCHMARK(WholeReaderFrameComposed);
BENCHMARK(WholeIntroFrame);
