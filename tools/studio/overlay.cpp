// tools/studio/overlay.cpp -- the error panel, the help and the notices, drawn in the reader font over
// the magazine's frame after everything else
#include "tools/studio/overlay.h"

#include <algorithm>

#include "assets/reader_font.h"
#include "shell/frame.h"

namespace {

constexpr int Columns = 86;  // cells of 9 pixels between the panel's margins
constexpr int MessageCode = 9, TitleCode = 10;

// The messages are UTF-8; the font is code page 437, so what is not ASCII shows as "?".
std::string Cells(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out += c < 0x20 ? '?' : char(c);
        } else if ((c & 0xC0) == 0xC0) {
            out += '?';
        }
    }
    return out;
}

// Long messages wrap at the panel's width, continuation lines set in by two cells.
std::vector<std::string> Wrap(const std::vector<std::string>& messages, std::size_t most)
{
    std::vector<std::string> rows;
    for (const std::string& m : messages) {
        std::string rest = Cells(m);
        std::size_t width = Columns;
        while (!rest.empty() && rows.size() < most) {
            std::size_t cut = rest.size() <= width ? rest.size() : rest.rfind(' ', width);
            if (cut == std::string::npos || cut == 0)
                cut = std::min(width, rest.size());
            rows.push_back((width < Columns ? "  " : "") + rest.substr(0, cut));
            rest.erase(0, std::min(rest.size(), cut + (cut < rest.size() && rest[cut] == ' ' ? 1 : 0)));
            width = Columns - 2;
        }
    }
    return rows;
}

// Three blends at the heaviest weight leave an eighth of what is beneath: dark enough to read on.
void Box(int top, int rows)
{
    for (int pass = 0; pass < 3; ++pass)
        BlendRect(8, top, 783, rows * 12 + 9, 127, 48, 8, 8);
}

void Row(int top, int row, const std::string& text, int code)
{
    DrawReaderText(14, top + 5 + row * 12, text, 12, 787, top, top + 8 + 12 * (row + 1), code);
}

}  // namespace

void DrawErrorPanel(const std::vector<std::string>& messages)
{
    constexpr int MostRows = 18;
    std::vector<std::string> rows = Wrap(messages, MostRows);
    const int top = 599 - 9 - 12 * (int(rows.size()) + 1) - 4;
    Box(top, int(rows.size()) + 1);
    Row(top, 0, "The content has errors; the last good issue runs until they are mended:", TitleCode);
    for (std::size_t i = 0; i < rows.size(); ++i)
        Row(top, int(i) + 1, rows[i], MessageCode);
}

void DrawHelp()
{
    static const char* const Lines[] = {
        "THE QUORVANE studio: the magazine, run from the content folder as it is saved.",
        "",
        "  F1        this help, on and off",
        "  1 .. 9, 0 show section 1 .. 10",
        "  F2, F3    show the previous, the next section",
        "  Tab       enter or leave the intro",
        "  F5        compile and show everything again",
        "  F12       a screenshot, as a PNG beside the content folder",
        "",
        "  The magazine's keys work as in the magazine; Escape in the reader ends the studio.",
        "  Saved pages, pictures, ballots and tunes show at once; errors show at the bottom.",
    };
    const int count = int(sizeof Lines / sizeof *Lines);
    const int top = 150;
    Box(top, count);
    for (int i = 0; i < count; ++i)
        Row(top, i, Lines[i], i == 0 ? TitleCode : MessageCode);
}

void DrawNotice(const std::string& text)
{
    Box(4, 1);
    Row(4, 0, Cells(text).substr(0, Columns), TitleCode);
}
