// tools/issuec/texts.cpp -- the section pages, the scroll text, and the intro texts
#include <dirent.h>

#include <algorithm>
#include <cctype>

#include "tools/issuec/cp437.h"
#include "tools/issuec/issuec.h"

namespace {

// Turns the section pages, the scroll text and the intro texts into the lines an Issue holds. Each
// of the three compilers decodes its input to code page 437 bytes, replaces the words in braces
// from the issue, and then checks and stores the lines. The issue's number and month must
// therefore be set before any of them runs. They return nothing: problems go to the Report, and
// lines may be stored even though errors were found, so the error count decides whether the issue
// is usable.
std::vector<std::string> ListDir(const std::string& dir)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list; CompilePages then reports every section
    // as missing.
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
    }
    // readdir promises no order. Sorting makes messages, and the choice between two files for one
    // section, the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

bool IsComment(const std::string& line)
{
    // Only a "#" in the first column counts; an indented one is text.
    return !line.empty() && line[0] == '#';
}

bool IsGeneratedMark(const std::string& line)
{
    // The opening mark needs the space after "<<<", and the closing one must be the whole line.
    return line.rfind("<<< ", 0) == 0 || line == ">>>";
}

// Comments keep their braces as written, so a note may mention any word in braces without an
// error. The line count stays the same, which keeps later messages on the right line.
void FillInAll(Lines& lines, const Issue& issue, const std::string& path, Report& report)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!IsComment(lines[i]))
            lines[i] = FillIn(lines[i], issue, Where(path, int(i) + 1), report);
}

// "[scrol]": a block header misspelt, not text (intro texts are upper case or upper-cased).
bool LooksLikeHeader(const std::string& line)
{
    if (line.size() < 3 || line.front() != '[' || line.back() != ']')
        return false;
    // True when the first character after "[" that is neither a lower-case letter nor a space is
    // the closing bracket. "[scrol]" qualifies, while "[NEWS]" stays text.
    return line.find_first_not_of("abcdefghijklmnopqrstuvwxyz ", 1) == line.size() - 1;
}

}  // namespace

// Fills sections 1 to 13, leaving slot 0 empty so that the index is the number in the file name. A
// faulty page is skipped and the loop goes on, so one run reports on all pages.
void CompilePages(const std::string& content, Report& report, Issue& issue)
{
    const std::string dir = content + "/sections";
    std::vector<std::string> files(14);
    for (const std::string& name : ListDir(dir)) {
        const std::string path = dir + "/" + name;
        if (IsDirectory(path)) {
            report.Error(path, "is a directory, not a section page");
            continue;
        }
        // The length test comes first because the later ones index into the name; the shortest
        // name that passes is like "01-a.txt".
        const bool form = name.size() > 7 && std::isdigit((unsigned char)name[0]) &&
                          std::isdigit((unsigned char)name[1]) && name[2] == '-' &&
                          name.substr(name.size() - 4) == ".txt";
        // A name of the wrong form becomes 0 and falls into the same error as "00" or "14".
        const int n = form ? std::stoi(name.substr(0, 2)) : 0;
        if (n < 1 || n > 13) {
            report.Error(path, "not a section page: name it NN-name.txt with NN from 01 to 13");
            continue;
        }
        if (!files[n].empty()) {
            report.Error(path, "section " + std::to_string(n) + " already comes from " + files[n]);
            continue;
        }
        // Claimed before the page is decoded, so a page that fails below is not also reported as
        // missing at the end.
        files[n] = path;
        Lines lines;
        if (!DecodeTextFile(path, report, lines))
            continue;
        FillInAll(lines, issue, path, report);
        const auto end = std::find(lines.begin(), lines.end(), EndTag);
        if (end == lines.end()) {
            report.Error(path, "the page has no \"<END>\" line");
            continue;
        }
        // Both the line number of "<END>" and the count of lines up to and including it. Marks
        // count towards the 5000 although they are not stored.
        const int endLine = int(end - lines.begin()) + 1;
        if (endLine > 5000) {
            report.Error(Where(path, endLine),
                         "the page is " + std::to_string(endLine) + " lines long; at most 5000 fit");
            continue;
        }
        // Blank lines may follow the end; the first other line is reported and the rest are not
        // looked at.
        for (auto rest = end + 1; rest != lines.end(); ++rest)
            if (!rest->empty()) {
                report.Error(Where(path, int(rest - lines.begin()) + 1),
                             "text after the \"<END>\" line");
                break;
            }
        CheckPageRules(path, lines, endLine, report);
        // The lines around a generated table say who writes it; the page does not show them, the text
        // edition reads them.
        issue.sectionFiles[n] = path;
        // Runs through "<END>" itself, so the stored page keeps its end line.
        for (auto line = lines.begin(); line != end + 1; ++line) {
            const std::size_t at = issue.sections[n].size();
            // `last` starts equal to `first`, so a block stays empty until its closing mark sets
            // the end.
            if (line->rfind("<<< ", 0) == 0)
                issue.blocks[n].push_back({line->substr(4), at, at, int(line - lines.begin()) + 1});
            else if (*line == ">>>" && !issue.blocks[n].empty())
                issue.blocks[n].back().last = at;
            if (!IsGeneratedMark(*line))
                issue.sections[n].push_back(*line);
        }
    }
    for (int n = 1; n <= 13; ++n)
        if (files[n].empty())
            report.Error(dir, "section " + std::to_string(n) + " has no page (NN-name.txt with NN " +
                                  (n < 10 ? "0" : "") + std::to_string(n) + ")");
}

// Each line that is neither blank nor a comment becomes one piece, in file order.
void CompileScroll(const std::string& content, Report& report, Issue& issue)
{
    const std::string path = content + "/scroll.txt";
    Lines lines;
    if (!Present(path, report) || !DecodeTextFile(path, report, lines))
        return;
    FillInAll(lines, issue, path, report);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // A comment below another comment or a blank line is plainly meant as one; only a comment
        // straight below text draws the warning.
        if (IsComment(line) && i > 0 && !lines[i - 1].empty() && !IsComment(lines[i - 1]))
            WarnCommentInText(path, int(i) + 1, report);
        if (line.empty() || IsComment(line))
            continue;
        // A group takes three cells, so the search stops where fewer than three are left. It only
        // warns, and the line is stored as written.
        for (std::size_t k = 0; k + 2 < line.size(); ++k)
            if (BraceGroupAt(line, k) && ScrollCodeAt(line, k) == 0)
                report.Warning(Where(path, int(i) + 1, int(k) + 1),
                               "\"" + Utf8FromCp437(line.substr(k, 3)) +
                                   "\" is no colour code but hides three cells like one");
        issue.scrollPieces.push_back(line);
    }
    if (issue.scrollPieces.empty())
        report.Error(path, "has no text; without it the bottom scroller shows only spaces");
}

// Goes through the lines once, with `block` pointing at the list that the last header chose. The
// counts and empty blocks can only be judged after the last line, so those checks follow the loop.
void CompileIntroTexts(const std::string& content, Report& report, Issue& issue)
{
    const std::string path = content + "/intro.txt";
    Lines lines;
    if (!Present(path, report) || !DecodeTextFile(path, report, lines))
        return;
    FillInAll(lines, issue, path, report);
    static const char* const Blocks = "[lines], [scroll], [tribute lines] and [tribute scroll]";
    Lines* block = nullptr;
    bool upperOnly = false, isLine = false, unknownBlock = false, textAbove = false;
    bool seen[4] = {};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = Where(path, int(i) + 1);
        if (IsComment(line) && textAbove)
            WarnCommentInText(path, int(i) + 1, report);
        // Cleared on each line and set again only by stored text, so a blank line or a header also
        // ends the reach of the comment warning.
        textAbove = false;
        if (line.empty() || IsComment(line))
            continue;
        // The numbers carry meaning: even ones are blocks of screen lines, odd ones scrollers, and
        // 2 and 3 belong to the tribute. The flags below are worked out from them.
        const int header = line == "[lines]"            ? 0
                           : line == "[scroll]"         ? 1
                           : line == "[tribute lines]"  ? 2
                           : line == "[tribute scroll]" ? 3
                                                        : -1;
        if (header >= 0) {
            Lines* const all[4] = {&issue.introLines, &issue.introScroll, &issue.tributeLines,
                                   &issue.tributeScroll};
            // The repeated block is still read, and its lines are added to those of the first.
            if (seen[header])
                report.Error(where, "a second " + line + " block; each block comes once");
            seen[header] = true;
            block = all[header], upperOnly = header >= 2, isLine = header % 2 == 0, unknownBlock = false;
        } else if (LooksLikeHeader(line)) {
            report.Error(where, "unknown block header \"" + line + "\"; the blocks are " + Blocks);
            // Dropping the current block keeps the lines below from landing in it, and the flag
            // keeps each of them from raising an error of its own.
            block = nullptr, unknownBlock = true;
        } else if (unknownBlock) {
            // Already said: the lines of an unknown block belong nowhere.
        } else if (!block)
            report.Error(where, std::string("text before the first block header (") + Blocks + ")");
        else {
            textAbove = true;
            for (std::size_t k = 0; k < line.size(); ++k) {
                // Intro text is checked as if in upper case, so "a" (97) passes as "A" (65), while
                // in a tribute it is above 95 and refused. The line itself is stored unchanged.
                const unsigned char c = upperOnly ? line[k] : AsciiUpper(line[k]);
                if (c < 32 || c > 95) {
                    report.Error(Where(path, int(i) + 1, int(k) + 1),
                                 "the intro font has no glyph for " + ShowCharacter(line[k]) +
                                     (upperOnly ? " (tribute texts are stored in upper case)" : ""));
                    // One report a line is enough; the line is stored all the same, so that the
                    // count of five below stays right.
                    break;
                }
            }
            if (isLine && line.size() > 50)
                report.Error(where, "the line is " + std::to_string(line.size()) +
                                        " characters; at most 50 fit the screen");
            // Lines 3 and 4 are drawn in black over the red and the blue band.
            else if (isLine && (block->size() == 2 || block->size() == 3))
                CheckBandLine(where, line, report);
            block->push_back(line);
        }
    }
    const char* const Scrolls[2] = {"[scroll]", "[tribute scroll]"};
    const Lines* const scrollText[2] = {&issue.introScroll, &issue.tributeScroll};
    // Scrollers have the odd header numbers, so 2 * s + 1 gives 1 and 3. `seen` tells a block
    // without text from one whose header never came.
    for (int s = 0; s < 2; ++s)
        if (scrollText[s]->empty())
            report.Error(path, std::string("the ") + Scrolls[s] + " block is " +
                                   (seen[2 * s + 1] ? "empty" : "missing") +
                                   "; without it the scroller shows only spaces");
    if (issue.introLines.size() != 5 || issue.tributeLines.size() != 5)
        report.Error(path, "[lines] and [tribute lines] must have five lines each (found " +
                               std::to_string(issue.introLines.size()) + " and " +
                               std::to_string(issue.tributeLines.size()) + ")");
}
