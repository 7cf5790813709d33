// tools/issuec/messages.cpp -- errors and warnings, capped per file, and how they show values
#include <cstdio>

#include "platform/printable.h"
#include "tools/issuec/cp437.h"
#include "tools/issuec/issuec.h"

namespace {

// "path:12:3" and "path:12" name the file "path".
std::string FileOf(const std::string& where)
{
    // Takes off at most two trailing number parts, so "a:b.txt:7" loses ":7" and then stops,
    // because "b.txt" is not all digits.
    std::string file = where;
    for (int part = 0; part < 2; ++part) {
        const std::size_t colon = file.rfind(':');
        if (colon == std::string::npos || colon + 1 == file.size() ||
            file.find_first_not_of("0123456789", colon + 1) != std::string::npos)
            break;
        file.erase(colon);
    }
    return file;
}

}  // namespace

bool Report::Counted(std::map<std::string, int>& tally, const std::string& where)
{
    // Counts first and compares after: the 20th message still shows and the 21st does not. The
    // tally keeps growing past the limit, since Finish works out the hidden number from it.
    return ++tally[FileOf(where)] <= MessagesPerFile;
}

void Report::Show(const std::string& line)
{
    shown.push_back(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Report::Error(const std::string& where, const std::string& what)
{
    // Hidden errors count too, so a caller that compares the total before and after its checks
    // sees them.
    ++errors;
    if (Counted(errorsByFile, where))
        Show(Printable(where) + ": error: " + Printable(what));
}

void Report::Warning(const std::string& where, const std::string& what)
{
    if (Counted(warningsByFile, where))
        Show(Printable(where) + ": warning: " + Printable(what));
}

// Belongs after the last message. The tallies are not cleared, so a second call would print the
// same totals again. A file with 23 errors gets "3 more errors not shown".
void Report::Finish()
{
    const auto more = [this](const std::string& file, int n, const char* kind) {
        Show(Printable(file) + ": " + kind + ": " + std::to_string(n) + " more " + kind + (n == 1 ? "" : "s") +
             " not shown");
    };
    for (const auto& [file, n] : errorsByFile)
        if (n > MessagesPerFile)
            more(file, n - MessagesPerFile, "error");
    for (const auto& [file, n] : warningsByFile)
        if (n > MessagesPerFile)
            more(file, n - MessagesPerFile, "warning");
}

// Builds the form that FileOf takes apart again. Lines and columns count from 1, and a column of 0
// is left out.
std::string Where(const std::string& file, int line, int column)
{
    std::string w = file + ":" + std::to_string(line);
    if (column > 0)
        w += ":" + std::to_string(column);
    return w;
}

std::string Hex(unsigned value, int digits)
{
    // `digits` is a minimum: 0x104 with 4 gives "0x0104", while a longer value keeps its digits.
    // snprintf cuts whatever the buffer cannot hold.
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, value);
    return buf;
}

std::string ShowCodePoint(std::uint32_t cp)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(cp));
    // Controls would move the terminal's cursor, not show.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0))
        return code;
    std::string shown = "'";
    AppendUtf8(shown, cp);
    return shown + "' (" + code + ")";
}

void WarnCommentInText(const std::string& path, int lineNo, Report& report)
{
    report.Warning(Where(path, lineNo),
                   "the line starts with \"#\", so it is a comment and not shown; "
                   "a blank line above it keeps this warning away");
}
