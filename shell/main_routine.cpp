// shell/main_routine.cpp -- start-up, the intro loop, the change-over and the reader loop, and the same
// as turns for a host that owns the loop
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

namespace Owned {
int FrameCounter = 0;
int QuitRequested = 0;
std::string_view IssueTitle;
}  // namespace Owned
const int& FrameCounter = Owned::FrameCounter;
const int& QuitRequested = Owned::QuitRequested;
const std::string_view& IssueTitle = Owned::IssueTitle;

namespace {

constexpr int ChangeOverWait = 50;  // ms between the intro tune's stop and tune 1's start
constexpr int ReaderWait = 1;       // ms after every reader frame

// Where the host's turns stand, and the wait the next turn keeps: it acts only once WaitLength ms
// have passed on the clock since WaitStart.
enum class TurnPhase { Intro, ChangeOver, Reader };
TurnPhase Phase = TurnPhase::Intro;
double WaitStart = 0.0;
int WaitLength = 0;

bool EscapePressedAnew()
{
    return QueryKey(Key::Escape) == (KeyDown | KeyPressed);
}

void StartWait(int ms)
{
    WaitStart = ClockSeconds();
    WaitLength = ms;
}

// Over within a microsecond of its end: a clock's doubles do not hold every millisecond exactly.
bool Waiting()
{
    return (ClockSeconds() - WaitStart) * 1000.0 < double(WaitLength) - 0.001;
}

}  // namespace

void RequestQuit()
{
    Owned::QuitRequested = 1;
}

void TakeIssueTitle()
{
    Owned::IssueTitle = IssueTitleLine;
}

void LoadIssue()
{
    TakeIssueTitle();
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
}

void LoadIssuePictures()
{
    BuildTintTable();
    DecodeBackground();
}

void StartUp(int fullScreen)
{
    PrepareWorkBuffer();
    PrepareBackgroundBuffer();
    LoadIssue();

    SetExitSwitch(0);
    SetStartupQuestion(0, fullScreen);
    if (OpenScreen("THE QUORVANE", ScreenWidth, ScreenHeight) == 0)
        EndProcess(-1);
    SleepMilliseconds(5);
    SetWheelStep(1);
    SetWheelCounter(0);
    TakeWheelReference();
    SleepMilliseconds(5);

    LoadIssuePictures();
    // A link to a section opens the reader on it at once, without the intro and its tune.
    const int first = StartSection();
    if (first >= 1 && first <= SectionCount) {
        OpenOnSection(first);
        Phase = TurnPhase::ChangeOver;
    } else {
        ShowSection(CurrentSection);
    }
    HideSystemPointer();
    if (Phase == TurnPhase::Intro)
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
    Owned::FrameCounter = int(unsigned(Owned::FrameCounter) + 14u);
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

bool IntroStep()
{
    if (EscapePressedAnew() || LeftButton() == 1)
        return false;
    RunIntroFrame();
    PresentFrame(WorkBuffer);
    ClearWorkBuffer();
    CheckTributeKeys();
    return true;
}

bool ReaderStep()
{
    if (EscapePressedAnew() || QuitRequested != 0)
        return false;
    RunReaderFrame();
    PresentFrame(WorkBuffer);
    return true;
}

void RunIntroLoop()
{
    while (IntroStep()) {
    }
}

void ChangeOver()
{
    StopIntroTune();
    SleepMilliseconds(ChangeOverWait);
    PlayTune(TuneIndex);
}

void RunReaderLoop()
{
    while (ReaderStep())
        SleepMilliseconds(ReaderWait);
}

void MagazineTurn()
{
    if (Waiting())
        return;
    switch (Phase) {
    case TurnPhase::Intro:
        if (IntroStep())
            return;
        StopIntroTune();
        Phase = TurnPhase::ChangeOver;
        StartWait(ChangeOverWait);
        return;
    case TurnPhase::ChangeOver:
        PlayTune(TuneIndex);
        Phase = TurnPhase::Reader;
        break;
    case TurnPhase::Reader:
        break;
    }
    if (!ReaderStep())
        EndProcess(0);
    StartWait(ReaderWait);
}

void RunMagazine()
{
    StartUp();
    HandTurnsToHost(MagazineTurn);  // the browser's loop calls the turns; it never returns here
    RunIntroLoop();
    ChangeOver();
    RunReaderLoop();
    // The tune and the window go with the process.
    EndProcess(0);
}
