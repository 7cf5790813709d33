// bench/issue_setup.cpp -- starts the magazine for the benchmarks and finds its densest screen
#include "bench/issue_setup.h"

#include "reader/content.h"
#include "reader/navigation.h"
#include "shell/shell.h"
#include "tests/owned_state.h"

void StartMagazineOnce()
{
    static bool started = false;
    if (!started) {
        StartUp();
        started = true;
    }
}

Screen FindDensestScreen()
{
    Screen densest;
    for (int n = 1; n <= SectionCount; ++n) {
        SelectSection(n);
        for (int top = 0; top == 0 || top + VisibleLines <= LineCount; ++top) {
            int ink = 0;
            for (int i = top; i < top + VisibleLines && i < LineCount; ++i)
                for (char c : PageLines[i])
                    ink += c != ' ';
            if (ink > densest.ink)
                densest = {n, top, ink};
        }
    }
    return densest;
}

void ShowScreen(const Screen& screen)
{
    SelectSection(screen.section);
    Owned::ShownSection = Owned::CurrentSection = screen.section;
    Owned::TopLine = screen.top;
    Owned::SubLineOffset = 12;  // line TopLine at the top of the area, 33 lines in view
}
