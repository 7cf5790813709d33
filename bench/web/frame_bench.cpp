// bench/web/frame_bench.cpp -- in the browser: one reader frame on the densest screen and one intro
// frame, each with the hand-over to the canvas, beside a copy of the 1.92 MB frame, in one wasm run
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "bench/issue_setup.h"
#include "platform/web/web.h"
#include "shell/frame.h"
#include "shell/shell.h"

namespace {

Pixel CopyTarget[FramePixels];

// Microseconds per call: the median of several rounds of many calls (the browser's clock is coarse).
template <typename Step>
double Measure(Step step)
{
    constexpr int Rounds = 9, Calls = 100;
    double rounds[Rounds];
    for (double& r : rounds) {
        const double start = emscripten_get_now();
        for (int i = 0; i < Calls; ++i)
            step();
        r = (emscripten_get_now() - start) * 1000.0 / Calls;
    }
    for (int i = 0; i < Rounds; ++i)
        for (int j = i + 1; j < Rounds; ++j)
            if (rounds[j] < rounds[i])
                std::swap(rounds[i], rounds[j]);
    return rounds[Rounds / 2];
}

}  // namespace

int main()
{
    StartMagazineOnce();
    const double intro = Measure([] {
        RunIntroFrame();
        WebHandOver(WorkBuffer);
        ClearWorkBuffer();
    });
    const double introAlone = Measure([] {
        RunIntroFrame();
        ClearWorkBuffer();
    });
    ShowScreen(FindDensestScreen());
    const double reader = Measure([] {
        RunReaderFrame();
        WebHandOver(WorkBuffer);
    });
    const double readerAlone = Measure([] { RunReaderFrame(); });
    const double handOver = Measure([] { WebHandOver(WorkBuffer); });
    const double copy = Measure([] {
        std::memcpy(CopyTarget, WorkBuffer, sizeof CopyTarget);
        EM_ASM({}, CopyTarget);  // keeps the copy from being dropped
    });
    std::printf("ReaderFrameAndHandOver %.1f us %.2f x copy\n", reader, reader / copy);
    std::printf("ReaderFrame %.1f us %.2f x copy\n", readerAlone, readerAlone / copy);
    std::printf("IntroFrameAndHandOver %.1f us %.2f x copy\n", intro, intro / copy);
    std::printf("IntroFrame %.1f us %.2f x copy\n", introAlone, introAlone / copy);
    std::printf("HandOver %.1f us %.2f x copy\n", handOver, handOver / copy);
    std::printf("CopyFrame %.1f us\n", copy);
    std::fflush(stdout);
    EM_ASM(Module['done'] = true);
    return 0;
}
