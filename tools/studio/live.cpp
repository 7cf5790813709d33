// tools/studio/live.cpp -- the issue the studio runs: compiled from the content folder, bound to the
// references the engine reads the issue through, and built into the engine's tables between two frames
#include "tools/studio/live.h"

#include <cstdlib>
#include <deque>
#include <memory>

#include "content/issue.h"
#include "intro/intro.h"
#include "music/music.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "shell/shell.h"
#include "tools/issuec/issuec.h"

namespace {

// One compiled issue and the line views the engine is given into it.
struct Generation {
    Issue issue;
    std::vector<std::string_view> views[24];
};

// The engine keeps views into the issue until its tables are built again, and a player's thread may
// still be loading a tune it was handed: the last few generations stay (about 2.5 MB each).
std::deque<std::unique_ptr<Generation>> Generations;
constexpr std::size_t KeptGenerations = 8;

ByteBlock LiveBlocks[IssueBlockCount];
ByteBlock LiveTunes[5];
std::string_view LiveTitle;
TextBlock LiveCaptions, LiveSections[14], LiveScrollPieces, LiveIntroLines, LiveIntroScroll, LiveTributeLines,
    LiveTributeScroll, LiveTuneTitles, LiveTuneComposers;
const int* LivePointerData = nullptr;
int LivePointerDataCount = 0;

const Bytes NoBytes;

const Bytes& BlobOf(const Issue& issue, IssueBlock id)
{
    const auto it = issue.blobs.find(id);
    return it == issue.blobs.end() ? NoBytes : it->second;
}

ByteBlock BlockOf(const Bytes& b)
{
    return {b.empty() ? nullptr : b.data(), int(b.size())};
}

TextBlock TextOf(std::vector<std::string_view>& views, const Lines& lines)
{
    views.assign(lines.begin(), lines.end());
    return {views.empty() ? nullptr : views.data(), int(views.size())};
}

void Bind(Generation& g)
{
    Issue& i = g.issue;
    for (int n = 0; n < IssueBlockCount; ++n)
        LiveBlocks[n] = BlockOf(BlobOf(i, IssueBlock(n)));
    const IssueBlock tunes[5] = {IssueBlock(0), Tune1Block, Tune2Block, Tune3Block, Tune4Block};
    for (int n = 1; n <= 4; ++n)
        LiveTunes[n] = LiveBlocks[tunes[n]];
    LiveTitle = i.title;
    int v = 0;
    LiveCaptions = TextOf(g.views[v++], i.captions);
    for (int n = 1; n <= 13; ++n)
        LiveSections[n] = TextOf(g.views[v++], i.sections[n]);
    LiveScrollPieces = TextOf(g.views[v++], i.scrollPieces);
    LiveIntroLines = TextOf(g.views[v++], i.introLines);
    LiveIntroScroll = TextOf(g.views[v++], i.introScroll);
    LiveTributeLines = TextOf(g.views[v++], i.tributeLines);
    LiveTributeScroll = TextOf(g.views[v++], i.tributeScroll);
    LiveTuneTitles = TextOf(g.views[v++], i.tuneTitles);
    LiveTuneComposers = TextOf(g.views[v++], i.tuneComposers);
    LivePointerData = i.pointerData.data();
    LivePointerDataCount = int(i.pointerData.size());
}

// The line the reader shows at the top, found again in the page as it is now: the same text nearest to
// where it was, else the same line number.
int SameLine(const std::string& text, int line)
{
    if (text.empty())
        return line;
    for (int d = 0; d <= LineCount; ++d) {
        if (line - d >= 1 && PageLines[line - d] == text)
            return line - d;
        if (line + d <= LineCount && PageLines[line + d] == text)
            return line + d;
    }
    return line;
}

}  // namespace

const ByteBlock& IssueBackground = LiveBlocks[BackgroundBlock];
const ByteBlock& IssueReaderFontSheet = LiveBlocks[ReaderFontSheetBlock];
const ByteBlock& IssueReaderFontPalette = LiveBlocks[ReaderFontPaletteBlock];
const ByteBlock& IssueIntroFontSheet = LiveBlocks[IntroFontSheetBlock];
const ByteBlock& IssueIntroFontPalette = LiveBlocks[IntroFontPaletteBlock];
const ByteBlock& IssueLogoImage = LiveBlocks[LogoImageBlock];
const ByteBlock& IssueLogoPalette = LiveBlocks[LogoPaletteBlock];
const ByteBlock (&IssueTunes)[5] = LiveTunes;
const ByteBlock& IssueIntroTune = LiveBlocks[IntroTuneBlock];
const std::string_view& IssueTitleLine = LiveTitle;
const TextBlock& IssueCaptions = LiveCaptions;
const TextBlock (&IssueSections)[14] = LiveSections;
const TextBlock& IssueScrollPieces = LiveScrollPieces;
const TextBlock& IssueIntroLines = LiveIntroLines;
const TextBlock& IssueIntroScrollPieces = LiveIntroScroll;
const TextBlock& IssueTributeLines = LiveTributeLines;
const TextBlock& IssueTributeScrollPieces = LiveTributeScroll;
const TextBlock& IssueTuneTitles = LiveTuneTitles;
const TextBlock& IssueTuneComposers = LiveTuneComposers;
const int* const& IssuePointerData = LivePointerData;
const int& IssuePointerDataCount = LivePointerDataCount;

LiveResult CompileLiveIssue(const std::string& contentDir)
{
    LiveResult result;
    auto next = std::make_unique<Generation>();
    Report report;
    if (!CompileIssue(contentDir, report, next->issue)) {
        result.messages = report.shown;
        if (result.messages.empty())
            result.messages.push_back(contentDir + ": the issue cannot be compiled");
        return result;
    }
    const Generation* last = Generations.empty() ? nullptr : Generations.back().get();
    const IssueBlock tunes[5] = {IssueBlock(0), Tune1Block, Tune2Block, Tune3Block, Tune4Block};
    for (int n = 1; n <= 4; ++n)
        result.tuneChanged[n] = !last || BlobOf(last->issue, tunes[n]) != BlobOf(next->issue, tunes[n]);
    result.introTuneChanged = !last || BlobOf(last->issue, IntroTuneBlock) != BlobOf(next->issue, IntroTuneBlock);
    Bind(*next);
    Generations.push_back(std::move(next));
    while (Generations.size() > KeptGenerations)
        Generations.pop_front();
    result.swapped = true;
    result.messages = report.shown;  // warnings
    return result;
}

void ApplyLiveIssue(const LiveResult& result, bool inIntro)
{
    if (!result.swapped)
        return;
    const int section = ShownSection, top = TopLine, sub = SubLineOffset;
    const std::string topText(PageLines[top >= 0 && top <= PageLineLimit ? top : 0]);
    LoadIssue();
    KeepIntroMode();
    LoadIssuePictures();
    ShowSection(section);
    if (!(top == 1 && sub == 1))  // not where a page opens
        SetTopLine(SameLine(topText, top));
    if (inIntro) {
        if (result.introTuneChanged) {
            StopIntroTune();
            StartIntroTune();
        }
    } else if (result.tuneChanged[TuneIndex] && SoundMuted == 0) {
        PlayTune(TuneIndex);
    }
}
