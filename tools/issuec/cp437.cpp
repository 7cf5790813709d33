// tools/issuec/cp437.cpp -- UTF-8 text to code page 437 bytes
#include <cstdint>

#include "tools/issuec/cp437.h"
#include "tools/issuec/issuec.h"

namespace {

// Turns UTF-8 files into lines of code page 437 bytes and reports what cannot be stored, with line
// and column. DecodeTextFile decodes and checks each character, then asks ByteOf for its byte; -1
// means there is none. ByteOf searches from 1 and skips 10 and 13, so U+0000 and the two symbols
// at those places are refused.
int ByteOf(std::uint32_t cp)
{
    if (cp == 0x03B2)
        return 0xE1;  // beta is commonly written for the sharp s
    if (cp == 0x2126)
        return 0xEA;  // ohm sign
    for (int b = 1; b < 256; ++b)
        if (Cp437CodePoints[b] == cp && b != 10 && b != 13)
            return b;
    return -1;
}

}  // namespace

const char* const LineEndingAdvice =
    "a carriage return without a line feed: the file has CR-only line endings; save it with LF (or "
    "CR LF) line endings";

std::string ShowCharacter(unsigned char cp437)
{
    return ShowCodePoint(Cp437CodePoints[cp437]);
}

int LoneCarriageReturnLine(const Bytes& bytes)
{
    // Lines are counted from 1 by line feeds, so 0 is free to mean that no lone carriage return
    // was found. One as the last byte counts as lone.
    int line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n')
            ++line;
        else if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return line;
    return 0;
}

bool DecodeTextFile(const std::string& path, Report& report, std::vector<std::string>& lines,
                    bool allowTabs)
{
    Bytes bytes;
    if (!ReadContent(path, bytes, report))
        return false;
    lines.clear();
    // The report is shared with other files, so success means that this call added no errors.
    const int before = report.errors;
    std::string line;
    int lineNo = 1, column = 1;
    bool loneCrSeen = false;
    std::size_t i = 0;
    auto endLine = [&] {
        lines.push_back(line);
        line.clear();
        ++lineNo;
        column = 1;
    };
    while (i < bytes.size()) {
        const unsigned char b = bytes[i];
        std::uint32_t cp = 0;
        int extra = 0;
        if (b < 0x80)
            cp = b;
        else if ((b & 0xE0) == 0xC0)
            cp = b & 0x1F, extra = 1;
        else if ((b & 0xF0) == 0xE0)
            cp = b & 0x0F, extra = 2;
        else if ((b & 0xF8) == 0xF0)
            cp = b & 0x07, extra = 3;
        else
            extra = -1;
        // A sequence cut off by the end of the file is refused here, before its missing bytes are
        // read.
        bool valid = extra >= 0 && i + extra < bytes.size();
        for (int k = 1; valid && k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                cp = cp << 6 | (bytes[i + k] & 0x3F);
        }
        // Overlong forms would smuggle in a newline or a tag; surrogates and values past U+10FFFF are no text.
        static const std::uint32_t Least[4] = {0, 0x80, 0x800, 0x10000};
        // C0 8A, for example, decodes to 10, a line feed, but two bytes must give at least 0x80.
        if (valid && extra > 0 && (cp < Least[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            valid = false;
        if (!valid) {
            report.Error(Where(path, lineNo, column), "is not valid UTF-8");
            return false;
        }
        i += 1 + extra;
        if (cp == '\n') {
            endLine();
            continue;
        }
        // i is already past the carriage return; the line feed after it ends the line.
        if (cp == '\r' && i < bytes.size() && bytes[i] == '\n')
            continue;
        // Said once, then taken as a line break so that what follows has its right line numbers.
        if (cp == '\r') {
            if (!loneCrSeen)
                report.Error(Where(path, lineNo, column), LineEndingAdvice);
            loneCrSeen = true;
            endLine();
            continue;
        }
        int out = -1;
        if (cp == '\t' && allowTabs)
            out = '\t';
        else if (cp == '\t')
            report.Error(Where(path, lineNo, column), "a tab character; use spaces");
        else if ((out = ByteOf(cp)) < 0)
            report.Error(Where(path, lineNo, column),
                         "character " + ShowCodePoint(cp) + " is not in the code page 437 repertoire");
        if (out > 0)
            line.push_back(char(out));
        // Refused characters count too, so later columns stay right. Columns count characters, not
        // bytes.
        ++column;
    }
    // Keeps a last line without a line feed; a file that ends in one gets no extra empty line.
    if (!line.empty())
        lines.push_back(line);
    return report.errors == before;
}
