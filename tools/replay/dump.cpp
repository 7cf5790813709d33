// tools/replay/dump.cpp -- the linked-in issue written back out as files, to compare with content/
#include "tools/replay/dump.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "content/issue.h"
#include "intro/intro.h"
#include "intro/scroller.h"
#include "music/music.h"
#include "platform/printable.h"
#include "reader/content.h"
#include "reader/pointer.h"
#include "tools/issuec/cp437.h"

namespace {

// Writes the linked-in images, texts and tunes to files in one directory, turning tables of lines
// into plain text on the way. DumpContent sets the directory and runs the start-up text steps
// before it reads any text, then sends every file through Write. The directory and the success
// flag are shared by all the writes, and the flag's final value is the result.
std::string Dir;
bool Ok = true;

// The first file that cannot be written ends the dump: the rest would fail the same way.
void Write(const char* name, std::string_view bytes)
{
    if (!Ok)
        return;
    const std::string path = Dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::fprintf(stderr, "%s: cannot write\n", Printable(path).c_str());
        Ok = false;
    }
    // The file is closed even after a failed write, as fclose comes before the test of Ok. That
    // test only prevents a second message. Buffered bytes may reach the disk only on closing, so a
    // full disk can first show here.
    if (f != nullptr && std::fclose(f) != 0 && Ok) {
        std::fprintf(stderr, "%s: cannot write\n", Printable(path).c_str());
        Ok = false;
    }
}

void WriteBlock(const char* name, const ByteBlock& block)
{
    Write(name, std::string_view(reinterpret_cast<const char*>(block.bytes), std::size_t(block.size)));
}

std::string Lines(const TextBlock& block)
{
    std::string s;
    for (int i = 0; i < block.count; ++i)
        (s += block.lines[i]) += '\n';
    return s;
}

// The same lines as the raw section file, converted from code page 437 so that they can be read in
// a UTF-8 editor.
std::string Utf8Lines(const TextBlock& block)
{
    std::string s;
    for (int i = 0; i < block.count; ++i)
        (s += Utf8FromCp437(block.lines[i])) += '\n';
    return s;
}

// Puts the pieces together with nothing between them, as one scroll line behind its leading
// blanks.
std::string Joined(const TextBlock& block, std::size_t spaces)
{
    std::string s(spaces, ' ');
    for (int i = 0; i < block.count; ++i)
        s += block.lines[i];
    return s;
}

}  // namespace

bool DumpContent(const char* dir)
{
    Dir = dir;
    struct stat st;
    // A failed mkdir is accepted if the directory is already there. Files of the same name are
    // overwritten and others are left in place.
    if (::mkdir(dir, 0777) != 0 && (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode))) {
        std::fprintf(stderr, "%s: cannot make the directory\n", Printable(dir).c_str());
        return false;
    }

    // The texts as start-up leaves them.
    LoadIntroTexts();
    ClearButtonTable();
    SetSectionCaptions();
    StartScrollText();
    BuildIssueContent();

    WriteBlock("background.bmp", IssueBackground);
    WriteBlock("reader-font.idx", IssueReaderFontSheet);
    WriteBlock("reader-font.pal", IssueReaderFontPalette);
    WriteBlock("intro-font.idx", IssueIntroFontSheet);
    WriteBlock("intro-font.pal", IssueIntroFontPalette);
    WriteBlock("logo.idx", IssueLogoImage);
    WriteBlock("logo.pal", IssueLogoPalette);

    std::string pointer;
    for (int i = 0; i < IssuePointerDataCount; ++i)
        (pointer += std::to_string(IssuePointerData[i])) += (i % 16 == 15 ? '\n' : ' ');
    // A last row of fewer than 16 numbers ends in a space, which becomes the line's end. Twenty
    // numbers make a row of 16 and a row of 4.
    if (pointer.back() != '\n')
        pointer.back() = '\n';
    Write("pointer.txt", pointer);

    for (int n = 1; n <= SectionCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "section-%02d.txt", n);
        Write(name, Lines(IssueSections[n]));
        std::snprintf(name, sizeof name, "section-%02d.utf8.txt", n);
        Write(name, Utf8Lines(IssueSections[n]));
    }

    std::string captions;
    for (int n = 1; n <= SectionCount; ++n)
        (captions += SectionCaptions[n]) += '\n';
    Write("captions.txt", captions);
    Write("title.txt", std::string(IssueTitleLine) + "\n");
    Write("scroll.txt", ScrollText + "\n");

    std::string intro;
    for (int i = 1; i <= 5; ++i)
        (intro += IntroLines[i]) += '\n';
    (intro += IntroScrollText) += '\n';
    for (int i = 0; i < 5; ++i)
        (intro += i < IssueTributeLines.count ? IssueTributeLines.lines[i] : std::string_view()) += '\n';
    (intro += Joined(IssueTributeScrollPieces, IntroScrollLeadingSpaces)) += '\n';
    Write("intro.txt", intro);

    std::string tunes;
    for (int i = 0; i < IssueTuneTitles.count; ++i) {
        (tunes += IssueTuneTitles.lines[i]) += '\t';
        // A title without a composer keeps its tab, so each row still has two fields.
        if (i < IssueTuneComposers.count)
            tunes += IssueTuneComposers.lines[i];
        tunes += '\n';
    }
    Write("tunes.txt", tunes);

    for (int n = 1; n <= TuneCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "tune-%d.xm", n);
        WriteBlock(name, IssueTunes[n]);
    }
    WriteBlock("intro.sid", IssueIntroTune);
    return Ok;
}
