// bench/whole_frame_bench.cpp -- one whole reader frame and one whole intro frame (beside MemcpyFrame)
#include <benchmark/benchmark.h>

#include "bench/issue_setup.h"
#include "platform/scripted/scripted.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "shell/frame.h"
#include "shell/shell.h"

namespace {

void WholeReaderFrame(benchmark::State& state)
{
    StartMagazineOnce();
    ShowScreen(FindDensestScreen());
    ScriptedSetPointer(400, 300);  // over the text: the pointer mode and icon of a reader scrolling
    for (auto _ : state) {
        RunReaderFrame();
        benchmark::ClobberMemory();
    }
}

void WholeIntroFrame(benchmark::State& state)
{
    StartMagazineOnce();
    for (auto _ : state) {
        RunIntroFrame();
        ClearWorkBuffer();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(WholeReaderFrame);
BENCHMARK(WholeIntroFrame);
