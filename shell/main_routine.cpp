// shell/main_routine.cpp -- start-up, the intro loop, the change-over and the reader loop
#include "shell/shell.h"

#include "assets/images.h"
#include "assets/reader_font.h"
#include "content/issue.h"
#include "intro/intro.h"
#include "intro/intro_font.h"
#include "intro/scroller.h"
#include "music/music.h"
#include "platform/platform.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/page.h"
#include "reader/pointer.h"
#include "reader/scroller.h"
#include "reader/status.h"
#include "shell/frame.h"
#include "shell/state.h"

int FrameCounter = 0;
int QuitRequested = 0;
std::string_view IssueTitle;

namespace {

bool EscapePressedAnew()
{
    return QueryKey(Key::Escape) == (KeyDown | KeyPressed);
}

}  // namespace

void RequestQuit()
{
    QuitRequested = 1;
}

void StartUp()
{
    IssueTitle = IssueTitleLine;
    DecodeIntroLogo();
    LoadIntroTexts();
    DecodeIntroFont();
    ClearButtonTable();
    SetTuneCredits();
    SetSectionCaptions();
    TakeTuneImageSizes();
    StartLineCount();
    StartScrollText();
    BuildIssueContent();
    LoadIssuePointerData();

    SetExitSwitch(0);
    SetStartupQuestion(0, 1);
    if (OpenScreen("THE QUORVANE", ScreenWidth, ScreenHeight) == 0)
        EndProcess(-1);
    SleepMilliseconds(5);
    SetWheelStep(1);
    SetWheelCounter(0);
    TakeWheelReference();
    SleepMilliseconds(5);

    BuildTintTable();
    DecodeBackground();
    ShowSection(CurrentSection);
    HideSystemPointer();
    StartIntroTune();
}

void RunIntroFrame()
{
    StepIntroMotion();
    DrawIntroBands();
    DrawIntroFrame();
    DrawIntroScroller();
}

void RunReaderFrame()
{
    // Wraps after about a month at 60 Hz instead of overflowing; the rainbow takes the wrapped value.
    FrameCounter = int(unsigned(FrameCounter) + 14u);
    CopyBackground();
    DrawScrollThumb();
    HandleScrollKeys();
    RenderPage(TopLine);
    if (PageTransition > 0)
        StepPageTransition();
    DrawHighlights();
    UpdateBottomScroller();
    DrawStatusWindow();
    PointerPass();
}

void RunIntroLoop()
{
    for (;;) {
        if (EscapePressedAnew() || LeftButton() == 1)
            return;
        RunIntroFrame();
        PresentFrame(WorkBuffer);
        ClearWorkBuffer();
        CheckTributeKeys();
    }
}

void ChangeOver()
{
    StopIntroTune();
    SleepMilliseconds(50);
    PlayTune(TuneIndex);
}

void RunReaderLoop()
{
    for (;;) {
        if (EscapePressedAnew() || QuitRequested != 0)
            return;
        RunReaderFrame();
        PresentFrame(WorkBuffer);
        SleepMilliseconds(1);
    }
}

void RunMagazine()
{
    StartUp();
    RunIntroLoop();
    ChangeOver();
    RunReaderLoop();
    // The tune and the window go with the process.
    EndProcess(0);
}
