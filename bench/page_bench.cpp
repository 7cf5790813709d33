// bench/page_bench.cpp -- the page renderer on the issue's densest screen beside the background copy
#include <benchmark/benchmark.h>

#include <string>

#include "assets/images.h"
#include "assets/reader_font.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/page.h"
#include "shell/frame.h"

namespace {

struct Screen {
    int section = 1, top = 0, ink = -1;
};

Screen Densest;

// The issue as the reader holds it, and the 33-line window with the most non-blank characters.
void PrepareOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    SetSectionCaptions();
    StartScrollText();
    BuildIssueContent();
    BuildTintTable();
    DecodeBackground();
    for (int n = 1; n <= SectionCount; ++n) {
        SelectSection(n);
        for (int top = 0; top == 0 || top + VisibleLines <= LineCount; ++top) {
            int ink = 0;
            for (int i = top; i < top + VisibleLines && i < LineCount; ++i)
                for (char c : PageLines[i])
                    ink += c != ' ';
            if (ink > Densest.ink)
                Densest = {n, top, ink};
        }
    }
}

void ShowDensest(benchmark::State& state)
{
    PrepareOnce();
    SelectSection(Densest.section);
    ShownSection = CurrentSection = Densest.section;
    TopLine = Densest.top;
    SubLineOffset = 12;  // line TopLine at the top of the area, 33 lines in view
    state.SetLabel("section " + std::to_string(Densest.section) + " line " + std::to_string(Densest.top) +
                   ", " + std::to_string(Densest.ink) + " characters");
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
    PrepareOnce();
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
