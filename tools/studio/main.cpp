// tools/studio/main.cpp -- quorvane-studio [CONTENT_DIR]: the magazine in a window, run from a content
// folder that it compiles again and shows within a moment whenever a file in it is saved
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "intro/intro.h"
#include "music/music.h"
#include "platform/platform.h"
#include "platform/printable.h"
#include "platform/scripted/scripted_internal.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "shell/frame.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "tools/issuec/issuec.h"
#include "tools/studio/keys.h"
#include "tools/studio/live.h"
#include "tools/studio/overlay.h"
#include "tools/studio/watch.h"

namespace {

// Runs the magazine in a frame loop that also watches its content and swaps in a newly compiled
// issue between two frames. A change or the reload key leads to Recompile, which may first have a
// child process count the ballots, and then either applies the new issue or keeps the old one and
// fills Errors. InIntro decides which kind of frame runs and which keys count. The overlays are
// drawn over the finished frame just before it is presented.
std::string ContentDir;
// Changed only by EnterIntro and LeaveIntro, which switch the music along with it.
bool InIntro = true;
bool HelpShown = false;
// Drawn as a panel for as long as it is not empty; it can hold the counter's messages even when
// the compile went well.
std::vector<std::string> Errors;
std::string Notice;
int NoticeFrames = 0;

double WallSeconds()
{
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Proven tunes are kept between runs, so a start or a save plays only the tunes that changed.
std::string ProofCache()
{
    // An empty variable counts as unset, so the choice falls from XDG_CACHE_HOME to HOME/.cache
    // and last to /tmp.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string dir = xdg && *xdg ? xdg : home && *home ? std::string(home) + "/.cache" : "/tmp";
    // mkdir fails when the folder is already there, the normal case on later runs, so its result
    // is not looked at.
    mkdir(dir.c_str(), 0755);
    dir += "/quorvane-studio";
    mkdir(dir.c_str(), 0755);
    return dir;
}

// The charts are counted by the same generator the build's content comes from, kept running so that
// only the months that changed are read again; it writes the pages into the content folder, which the
// watch then sees.
struct Counter {
    pid_t pid = -1;
    FILE* ask = nullptr;
    FILE* answers = nullptr;
};
// A null ask means that no counter is running, and the next count starts one.
Counter TheCounter;

// Also clears up after a half-finished start, since each part is tested on its own. The child is
// killed before waitpid, so the wait ends soon and no dead process is left behind.
void StopCounter()
{
    if (TheCounter.ask)
        std::fclose(TheCounter.ask);
    if (TheCounter.answers)
        std::fclose(TheCounter.answers);
    if (TheCounter.pid > 0) {
        kill(TheCounter.pid, SIGKILL);
        waitpid(TheCounter.pid, nullptr, 0);
    }
    TheCounter = {};
}

bool StartCounter()
{
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0)
        return false;
    if (pipe(fromChild) != 0) {
        close(toChild[0]), close(toChild[1]);
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        // Errors go down the same pipe as answers, so whatever the generator complains about
        // reaches CountTheBallots as ordinary lines.
        dup2(fromChild[1], 2);
        close(toChild[1]), close(fromChild[0]);
        execlp("python3", "python3", QUORVANE_SOURCE_DIR "/tools/text/generate", "--serve", ContentDir.c_str(),
               ContentDir.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails. _exit leaves the stdio buffers copied from the parent
        // unwritten; the parent learns of the failure when its first read meets the end of the
        // pipe.
        _exit(127);
    }
    // The parent must drop its copy of the child's writing end, or fgets would never see the end
    // of the pipe after the child has gone.
    close(toChild[0]), close(fromChild[1]);
    if (pid < 0) {
        close(toChild[1]), close(fromChild[0]);
        return false;
    }
    TheCounter = {pid, fdopen(toChild[1], "w"), fdopen(fromChild[0], "r")};
    // On false the caller runs StopCounter, which closes the stream that did open and ends the
    // child.
    return TheCounter.ask && TheCounter.answers;
}

// Sends one request and reads until a line says "done" or "failed", holding up the frame loop
// meanwhile. An empty result means success; lines printed before "done" are dropped, while those
// before "failed" are returned as the reasons.
std::vector<std::string> CountTheBallots()
{
    if (!TheCounter.ask && !StartCounter()) {
        StopCounter();
        return {"tools/text/generate cannot be started"};
    }
    std::vector<std::string> lines;
    std::fputs("count\n", TheCounter.ask);
    // A stream on a pipe is buffered in full, so without the flush the request would stay here
    // while both sides waited for each other.
    std::fflush(TheCounter.ask);
    char buf[1024];
    while (std::fgets(buf, sizeof buf, TheCounter.answers)) {
        std::string line = buf;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line == "done")
            return {};
        if (line == "failed")
            return lines.empty() ? std::vector<std::string>{"tools/text/generate failed"} : lines;
        lines.push_back(Printable(line));
    }
    // It ended: say what it said, and start it afresh next time.
    StopCounter();
    lines.push_back("tools/text/generate ended without counting");
    return lines;
}

bool PressedAnew(Key key)
{
    // Equality asks for both flags together; a key with only one of them set does not count.
    return QueryKey(key) == (KeyDown | KeyPressed);
}

void Say(const std::string& what)
{
    Notice = what;
    NoticeFrames = 120;
}

// The buffer is cleared so that the reader's last picture does not show behind the first intro
// frame.
void EnterIntro()
{
    StopTune();
    StartIntroTune();
    ClearWorkBuffer();
    InIntro = true;
}

void LeaveIntro()
{
    // With the sound on, ChangeOver takes care of the music; when muted, the intro tune is only
    // stopped and no reader tune is asked for.
    if (SoundMuted == 0)
        ChangeOver();
    else
        StopIntroTune();
    InIntro = false;
}

// Compiles again after a change; a failed compile leaves the last good issue running.
void Recompile(bool countBallots)
{
    const double start = WallSeconds();
    // Counting comes before compiling because the generator writes pages into the content folder,
    // and the compile must read the new ones.
    const std::vector<std::string> counted = countBallots ? CountTheBallots() : std::vector<std::string>();
    const LiveResult r = CompileLiveIssue(ContentDir);
    if (r.swapped) {
        ApplyLiveIssue(r, InIntro);
        // Assigning replaces the old list, so a good compile takes the panel away unless the count
        // had something to report.
        Errors = counted;
    } else {
        Errors = r.messages;
        Errors.insert(Errors.end(), counted.begin(), counted.end());
    }
    // The duration includes the ballot count, as start was taken before it.
    std::printf("compiled %.3f %s in %.0f ms\n", WallSeconds(), r.swapped ? "ok" : "errors",
                (WallSeconds() - start) * 1000.0);
    for (const std::string& e : Errors)
        std::printf("  %s\n", e.c_str());
    std::fflush(stdout);
}

// Shots go beside the content folder, not into it: "work/content/" gives "work", "content" gives
// "." and "/content" gives "/". The first number with no file is taken, so with 1 and 2 present
// the next shot is 3.
std::string ShotPath()
{
    std::string parent = ContentDir;
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    const std::size_t slash = parent.rfind('/');
    parent = slash == std::string::npos ? "." : slash == 0 ? "/" : parent.substr(0, slash);
    for (int n = 1;; ++n) {
        const std::string path = parent + "/quorvane-studio-" + std::to_string(n) + ".png";
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            return path;
    }
}

void TakeShot()
{
    const std::string path = ShotPath();
    std::vector<unsigned char> bytes;
    Say(WriteFrameImage(path, WorkBuffer, bytes) ? "Saved " + path : "Cannot write " + path);
    std::printf("shot %s\n", Printable(path).c_str());
    std::fflush(stdout);
}

// Acts on the presses gathered since the last pass. Help and Intro are switches, so two presses in
// one pass cancel out and three act as one.
void HandleStudioKeys()
{
    if (TakeStudioPresses(StudioKey::Help) % 2 == 1)
        HelpShown = !HelpShown;
    if (TakeStudioPresses(StudioKey::Intro) % 2 == 1) {
        if (InIntro)
            LeaveIntro();
        else
            EnterIntro();
    }
    int section = TakeSectionPress();
    // Previous overrides a digit and Next overrides both. The ends join up: Previous on section 1
    // goes to SectionCount, and Next on SectionCount goes to 1.
    if (TakeStudioPresses(StudioKey::Previous) > 0)
        section = CurrentSection > 1 ? CurrentSection - 1 : SectionCount;
    if (TakeStudioPresses(StudioKey::Next) > 0)
        section = CurrentSection < SectionCount ? CurrentSection + 1 : 1;
    // The section keys have been taken by now even in the intro, so presses made there are dropped
    // and do not turn a page later.
    if (section != 0 && !InIntro)
        StartPageChange(section);
}

void PrintHelp()
{
    std::fputs(
        "Usage: quorvane-studio [CONTENT_DIR]\n"
        "\n"
        "Runs THE QUORVANE in a window from the issue in CONTENT_DIR (content/ when not given), compiling\n"
        "it again whenever a file there is saved: pages, pictures, fonts, captions, texts and tunes show\n"
        "at once, a changed ballot is counted into the charts by tools/text/generate, and while the\n"
        "content has errors the last good issue keeps running under a panel that names them.\n"
        "F1 in the window lists the studio's keys.\n",
        stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--help") {
        PrintHelp();
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: quorvane-studio [CONTENT_DIR]\n");
        return 2;
    }
    ContentDir = argc == 2 ? argv[1] : "content";
    if (!IsFolder(ContentDir)) {
        std::fprintf(stderr, "quorvane-studio: %s is no folder; give the issue's content folder\n",
                     Printable(ContentDir).c_str());
        return 2;
    }
    // A counter that has ended must not take the studio with it when it is asked again.
    signal(SIGPIPE, SIG_IGN);
    // Set before the first compile, so that compile can already use the kept proofs.
    SetTuneProofs(TuneProofs::Play, ProofCache());
    // StartUp needs a bound issue, so the first compile must succeed; only later failures have an
    // earlier issue to fall back on.
    if (!CompileLiveIssue(ContentDir).swapped) {
        std::fprintf(stderr, "quorvane-studio: mend the content's errors above and start again\n");
        return 1;
    }
    if (!WatchContent(ContentDir)) {
        std::fprintf(stderr, "quorvane-studio: %s cannot be watched\n", Printable(ContentDir).c_str());
        return 1;
    }
    WatchGeneratorSources(QUORVANE_SOURCE_DIR "/tools/text/pages");
    StartUp(0);
    WatchStudioKeys();
    std::printf("started %.3f\n", WallSeconds());
    std::fflush(stdout);
    bool announce = false;
    for (;;) {
        // Taken at the top of the pass, so the tables are rebuilt before any drawing and no frame
        // mixes two issues.
        const ContentChanges changes = TakeContentChanges();
        // Read on its own line so the presses are used up even when a file changed too; both then
        // lead to one compile.
        const bool reload = TakeStudioPresses(StudioKey::Reload) > 0;
        if (changes.any || reload) {
            // Reload asks for a count even when no changed file calls for one.
            Recompile(changes.generated || reload);
            announce = true;
        }
        HandleStudioKeys();
        if (InIntro) {
            if (PressedAnew(Key::Escape) || LeftButton() == 1) {
                LeaveIntro();
                // Starts the pass again without presenting, so the next picture shown is the
                // reader's.
                continue;
            }
            RunIntroFrame();
        } else {
            if (PressedAnew(Key::Escape) || QuitRequested != 0)
                break;
            RunReaderFrame();
        }
        // Taken before the panels are drawn, so the saved picture shows the magazine alone; its
        // notice still appears in this same frame.
        if (TakeStudioPresses(StudioKey::Shot) > 0)
            TakeShot();
        if (!Errors.empty())
            DrawErrorPanel(Errors);
        if (HelpShown)
            DrawHelp();
        if (NoticeFrames > 0) {
            --NoticeFrames;
            DrawNotice(Notice);
        }
        PresentFrame(WorkBuffer);
        if (announce) {
            // The first frame of the issue as it now stands has gone to the screen.
            std::printf("shown %.3f %s section %d top %d\n", WallSeconds(), InIntro ? "intro" : "reader",
                        ShownSection, TopLine);
            std::fflush(stdout);
            announce = false;
        }
        if (InIntro) {
            // Cleared only after presenting, so each intro frame starts on an empty buffer; the
            // reader branch leaves its buffer as it is.
            ClearWorkBuffer();
            CheckTributeKeys();
        } else {
            SleepMilliseconds(1);
        }
    }
    EndProcess(0);
}
