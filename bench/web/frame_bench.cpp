// bench/web/frame_bench.cpp -- in the browser, in one wasm run: the reader's and the intro's drawing as the
// desktop's benchmarks draw them, the hand-over to the canvas of the rows that changed beside the
// hand-over of whole frames as it was before, and a copy of the 1.92 MB frame
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "bench/issue_setup.h"
#include "bench/web/whole_hand_over.h"
#include "platform/front.h"
#include "platform/input.h"
#include "platform/web/web.h"
#include "shell/frame.h"
#include "shell/shell.h"

namespace {

Pixel CopyTarget[FramePixels];

constexpr int Rounds = 9, Calls = 60;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Microseconds per call of each step, the steps taking turns round by round so that whatever else the
// browser does falls on all of them alike; medians of the rounds, and of each round's ratio of the
// first step to the second. Returns the two medians.
template <typename A, typename B>
std::pair<double, double> MeasurePair(const char* nameA, A a, const char* nameB, B b, double copy)
{
    std::vector<double> ta, tb, ratio;
    for (int r = 0; r < Rounds; ++r) {
        double start = emscripten_get_now();
        for (int i = 0; i < Calls; ++i)
            a();
        ta.push_back((emscripten_get_now() - start) * 1000.0 / Calls);
        start = emscripten_get_now();
        for (int i = 0; i < Calls; ++i)
            b();
        tb.push_back((emscripten_get_now() - start) * 1000.0 / Calls);
        ratio.push_back(ta.back() / tb.back());
    }
    std::printf("%s %.1f us %.2f x copy\n", nameA, Median(ta), Median(ta) / copy);
    std::printf("%s %.1f us %.2f x copy\n", nameB, Median(tb), Median(tb) / copy);
    std::printf("%s %.2f x %s\n", nameA, Median(ratio), nameB);
    return {Median(ta), Median(tb)};
}

double MeasureOne(void (*step)())
{
    std::vector<double> t;
    for (int r = 0; r < Rounds; ++r) {
        const double start = emscripten_get_now();
        for (int i = 0; i < Calls; ++i)
            step();
        t.push_back((emscripten_get_now() - start) * 1000.0 / Calls);
    }
    return Median(t);
}

// Consecutive intro frames 1/60 s apart on the clock, played forth and back: the intro follows the
// clock, which a tight loop would hardly move.
constexpr int Recorded = 8;
std::vector<Pixel> IntroFrames;
int Played = 0;

void RecordIntro()
{
    IntroFrames.resize(std::size_t(FramePixels) * Recorded);
    for (int i = 0; i < Recorded; ++i) {
        const double until = emscripten_get_now() + 1000.0 / 60.0;
        while (emscripten_get_now() < until) {
        }
        ClearWorkBuffer();
        RunIntroFrame();
        std::memcpy(IntroFrames.data() + std::size_t(FramePixels) * i, WorkBuffer, sizeof WorkBuffer);
    }
}

const Pixel* NextIntroFrame()
{
    const int k = Played++ % (2 * Recorded - 2);
    return IntroFrames.data() + std::size_t(FramePixels) * (k < Recorded ? k : 2 * Recorded - 2 - k);
}

// Rows found changed per hand-over, on average over a run of the step.
double ChangedRows(const Pixel* (*next)(), int calls)
{
    RowBand bands[MaxRowBands];
    WebForgetCanvas();
    WebTakeChangedRows(next(), bands);
    long long rows = 0;
    for (int i = 0; i < calls; ++i) {
        const int n = WebTakeChangedRows(next(), bands);
        for (int b = 0; b < n; ++b)
            rows += bands[b].count;
    }
    WebForgetCanvas();
    return double(rows) / calls;
}

const Pixel* NextReaderFrame()
{
    RunReaderFrame();
    return WorkBuffer;
}

}  // namespace

int main()
{
    StartMagazineOnce();
    const double copy = MeasureOne([] {
        std::memcpy(CopyTarget, WorkBuffer, sizeof CopyTarget);
        EM_ASM({}, CopyTarget);  // keeps the copy from being dropped
    });
    std::printf("CopyFrame %.1f us\n", copy);

    // The intro as the desktop's WholeIntroFrame draws it; the hand-over on frames 1/60 s apart.
    const double introAlone = MeasureOne([] {
        RunIntroFrame();
        ClearWorkBuffer();
    });
    std::printf("IntroFrame %.1f us %.2f x copy\n", introAlone, introAlone / copy);
    RecordIntro();
    std::printf("IntroRowsChanged %.1f of %d\n", ChangedRows(NextIntroFrame, 200), FrameHeight);
    const auto [handOver, whole] = MeasurePair(
        "IntroHandOver", [] { WebHandOver(NextIntroFrame()); }, "IntroWholeHandOver",
        [] { WholeHandOver(NextIntroFrame()); }, copy);
    // The intro's frame as measured alone, with each hand-over.
    std::printf("IntroFrameAndHandOver %.2f x IntroFrameAndWholeHandOver\n",
                (introAlone + handOver) / (introAlone + whole));

    // The reader as the desktop's WholeReaderFrame draws it: the densest screen, the pointer over the text.
    ShowScreen(FindDensestScreen());
    InputMovePointer(400, 300);
    for (int i = 0; i < 4; ++i)
        RunReaderFrame();  // the glows settle
    const double readerAlone = MeasureOne([] { RunReaderFrame(); });
    std::printf("ReaderFrame %.1f us %.2f x copy\n", readerAlone, readerAlone / copy);
    std::printf("ReaderRowsChanged %.1f of %d\n", ChangedRows(NextReaderFrame, 200), FrameHeight);
    MeasurePair(
        "ReaderFrameAndHandOver", [] { WebHandOver(NextReaderFrame()); }, "ReaderFrameAndWholeHandOver",
        [] { WholeHandOver(NextReaderFrame()); }, copy);
    std::fflush(stdout);
    EM_ASM(Module['done'] = true);
    return 0;
}
