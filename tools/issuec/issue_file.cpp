// tools/issuec/issue_file.cpp -- the one issue file: number, month, title, captions, tune credits
#include <cctype>

#include "tools/issuec/issuec.h"

namespace {

// Only a # in the first column counts; after a space it is ordinary text.
bool IsComment(const std::string& line)
{
    return !line.empty() && line[0] == '#';
}

// Strips spaces only; a tab stays. Once one other character is found, the search from the end must
// find one too, so the length cannot go wrong.
std::string Trim(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Exactly one bar is allowed. A title or composer of the wrong length is reported but still
// stored, so the count of four tunes stays right and the two lists stay in step; a line without
// its one bar adds nothing to either.
void ReadCredit(const std::string& line, const std::string& where, Report& report, Issue& issue)
{
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos || line.find('|', bar + 1) != std::string::npos) {
        report.Error(where, "write the title, \" | \", then the composer");
        return;
    }
    const std::string title = Trim(line.substr(0, bar)), composer = Trim(line.substr(bar + 1));
    if (title.empty() || title.size() > 16)
        report.Error(where, "the title must have 1 to 16 characters");
    if (composer.empty() || composer.size() > 17)
        report.Error(where, "the composer must have 1 to 17 characters");
    issue.tuneTitles.push_back(title);
    issue.tuneComposers.push_back(composer);
}

}  // namespace

void CompileIssueFile(const std::string& content, Report& report, Issue& issue)
{
    const std::string path = content + "/issue.txt";
    Lines lines;
    if (!Present(path, report) || !DecodeTextFile(path, report, lines))
        return;
    // Headings move this state and nothing leads back to Head, so the number, month and title must
    // come before the first block. After [captions], a "title:" line would be taken as a caption.
    enum class Block { Head, Captions, Tunes } block = Block::Head;
    std::string title;
    Lines captionWhere;
    // A field or block given twice would leave the build and the compiler to pick different ones.
    std::map<std::string, int> firstLine;
    // Since emplace leaves an existing entry alone, the message names the first line even at a
    // third repeat. Fields skip a repeated value; for the headings the result is ignored, and the
    // lines that follow are still collected.
    const auto once = [&](const std::string& name, std::size_t i) {
        const auto [it, fresh] = firstLine.emplace(name, int(i) + 1);
        if (!fresh)
            report.Error(Where(path, int(i) + 1),
                         name + " is given again; it was given on line " + std::to_string(it->second));
        return fresh;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = Where(path, int(i) + 1);
        // Inside a block, a comment directly below a line of text, the heading included, draws a
        // warning; one after a blank line or another comment does not.
        if (IsComment(line) && block != Block::Head && i > 0 && !lines[i - 1].empty() &&
            !IsComment(lines[i - 1]))
            WarnCommentInText(path, int(i) + 1, report);
        if (line.empty() || IsComment(line))
            continue;
        if (line == "[captions]") {
            once("[captions]", i);
            block = Block::Captions;
        } else if (line == "[tunes]") {
            once("[tunes]", i);
            block = Block::Tunes;
        } else if (block == Block::Captions) {
            issue.captions.push_back(line);
            captionWhere.push_back(where);
        } else if (block == Block::Tunes) {
            ReadCredit(line, where, report, issue);
        } else {
            // The first colon splits, so "title: A: B" keeps "A: B". Without a colon the whole
            // line becomes the key and the value is empty. The key is not trimmed, so "title : A"
            // is not recognised.
            const std::size_t colon = line.find(':');
            const std::string key = line.substr(0, colon);
            const std::string value = colon == std::string::npos ? "" : Trim(line.substr(colon + 1));
            // An empty field does not claim its name: "month:" followed by "month: MAY 1999"
            // brings a complaint about the first line but none about a repeat.
            const bool known = (key == "number" || key == "month" || key == "title") && !value.empty();
            if (known && !once("\"" + key + ":\"", i))
                continue;
            if (key == "number") {
                // The test for empty comes first, which makes value[0] valid. A leading zero is
                // refused, so 0 and 07 both fail while 7 and 9999 pass.
                const bool digits = !value.empty() && value.size() <= 4 &&
                                    value.find_first_not_of("0123456789") == std::string::npos &&
                                    value[0] != '0';
                if (!digits)
                    report.Error(where,
                                 "the number must be a whole number from 1 to 9999, not \"" + value + "\"");
                // Stored even when refused, so a bad number is not also reported as missing below.
                issue.number = value;
            } else if (key == "month" && !value.empty()) {
                issue.month = value;
            } else if (key == "title" && !value.empty()) {
                title = value;
            } else {
                report.Error(where,
                             "expected \"number: N\", \"month: MONTH YEAR\", \"title: TITLE\", "
                             "[captions] or [tunes]");
            }
        }
    }
    if (issue.number.empty())
        report.Error(path, "has no \"number:\" line");
    if (issue.month.empty())
        report.Error(path, "has no \"month:\" line");
    if (title.empty())
        report.Error(path, "has no \"title:\" line");
    if (issue.captions.size() != 13)
        report.Error(path, "[captions] needs thirteen lines, one a section (found " +
                               std::to_string(issue.captions.size()) + ")");
    if (issue.tuneTitles.size() != 4)
        report.Error(path, "[tunes] needs four lines, one a tune (found " +
                               std::to_string(issue.tuneTitles.size()) + ")");
    // The number and the month may come after the captions that name them.
    for (std::size_t c = 0; c < issue.captions.size(); ++c) {
        // captionWhere runs parallel to the captions, which must therefore be empty on entry. The
        // length is measured after filling in, as {MONTH} may grow or shrink.
        issue.captions[c] = FillIn(issue.captions[c], issue, captionWhere[c], report);
        if (issue.captions[c].size() > 27)
            report.Error(captionWhere[c], "the caption is " + std::to_string(issue.captions[c].size()) +
                                              " characters; the status window shows 27");
    }
    issue.title = FillIn(title, issue, path, report);
    if (issue.title.size() > 24)
        report.Error(path, "the title is " + std::to_string(issue.title.size()) +
                               " characters; the title bar shows 24");
}

// Goes through the line once and copies what it does not replace. Text put in is not searched
// again, so braces inside a month would stay as they are.
std::string FillIn(const std::string& line, const Issue& issue, const std::string& where, Report& report)
{
    std::string out;
    for (std::size_t k = 0; k < line.size(); ++k) {
        // For "{number}" at k = 0, close stops at 7, on the brace. "{W}" gives close - k = 2 and
        // is copied, as are "{}" and a brace never closed. The cast is needed because isalpha is
        // undefined for negative values, which bytes above 127 can be.
        std::size_t close = k + 1;
        if (line[k] == '{')
            while (close < line.size() && std::isalpha((unsigned char)line[close]))
                ++close;
        // {W} and its kin are the scroller's colour codes; longer words in braces are ours.
        if (line[k] != '{' || close >= line.size() || line[close] != '}' || close - k < 3) {
            out += line[k];
            continue;
        }
        const std::string name = line.substr(k + 1, close - k - 1);
        if (name == "number")
            out += issue.number;
        else if (name == "month")
            out += issue.month;
        else if (name == "MONTH")
            out += UpperCased(issue.month);
        else
            report.Error(where, "\"{" + name + "}\" is not one of {number}, {month} and {MONTH}");
        // Lands on the closing brace, and the loop's own step then passes it. An unknown name is
        // reported and left out of the result.
        k = close;
    }
    return out;
}
