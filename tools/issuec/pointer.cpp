// tools/issuec/pointer.cpp -- the pointer icons and the button table
#include <cctype>
#include <cstdlib>

#include "tools/issuec/issuec.h"

namespace {

// Reads five pointer icons and 21 button records as one flat run of numbers from pointer.txt and
// refuses a layout the screen cannot use. The text is first split into numbers, each kept with its
// line, and the first malformed one ends the work. Only when the total is exact do the range and
// overlap checks begin, because they index the list directly. Those checks report everything they
// find. The numbers reach the issue in file order, and only if this call added no error.
struct Rect {
    int left, top, right, bottom;  // inclusive
};

// Edges are inclusive, so sharing one pixel column is an overlap: a right edge of 100 meets a left
// edge of 100 but not one of 101.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Each icon is 16 x 16 cells stored row by row, which makes 1280 numbers; the 147 button numbers
// follow.
constexpr int IconCells = 5 * 256;
constexpr int ButtonValues = 21 * 7;
const Rect PageArea = {24, 169, 752, 555};
const Rect ScrollbarStrip = {766, 127, 777, 541};  // the strip's inside: 765 < x < 778, 126 < y < 542

}  // namespace

void CompilePointerData(const std::string& content, Report& report, Issue& issue)
{
    const std::string path = content + "/pointer.txt";
    Bytes b;
    if (!ReadContent(path, b, report))
        return;
    // Lines are counted by line feeds, and a comment runs up to one. After a lone carriage return,
    // a comment would swallow the numbers behind it.
    if (const int cr = LoneCarriageReturnLine(b)) {
        report.Error(Where(path, cr), LineEndingAdvice);
        return;
    }
    // Runs parallel to `values`: lineOf[i] is the line that holds values[i], for the messages
    // after parsing.
    std::vector<int> values, lineOf;
    int line = 1;
    for (std::size_t i = 0; i < b.size();) {
        const char c = char(b[i]);
        if (c == '\n') {
            ++line, ++i;
        } else if (c == '#') {
            while (i < b.size() && b[i] != '\n')
                ++i;
        } else if (std::isspace((unsigned char)c)) {
            ++i;
        } else {
            std::size_t j = i;
            if (b[j] == '-')
                ++j;
            while (j < b.size() && std::isdigit(b[j]))
                ++j;
            const std::string word(b.begin() + i, b.begin() + j);
            // A number must end at white space, a "#" or the end of the file: "12#note" is read as
            // 12, "12x" and a bare "-" are refused.
            if (j == i || word == "-" || (j < b.size() && !std::isspace(b[j]) && b[j] != '#')) {
                report.Error(Where(path, line), "expected a whole number");
                return;
            }
            // Far beyond any cell, position or colour, and small enough that sums cannot overflow.
            const long long v = std::strtoll(word.c_str(), nullptr, 10);
            // strtoll stops at the limits of long long when the digits are too many, so an
            // overlong number is caught here as well.
            if (v < -99999 || v > 99999) {
                report.Error(Where(path, line), word + " is out of range for a pointer or button number");
                return;
            }
            values.push_back(int(v));
            lineOf.push_back(line);
            i = j;
        }
    }
    if (values.size() != IconCells + ButtonValues) {
        report.Error(path, "holds " + std::to_string(values.size()) + " numbers; it must hold " +
                               std::to_string(IconCells + ButtonValues) + " (1280 icon cells, then " +
                               "21 buttons of X Y Width Height Red Green Blue)");
        return;
    }
    // The report may already hold errors from other files, so success is judged by the change in
    // its count, not by zero.
    const int before = report.errors;
    // Index 300, for example, is reported as icon 2, cell (12, 2): column first, then row.
    for (int i = 0; i < IconCells; ++i)
        if (values[i] < 0 || values[i] > 3)
            report.Error(Where(path, lineOf[i]),
                         "icon " + std::to_string(i / 256 + 1) + " cell (" + std::to_string(i % 16) +
                             ", " + std::to_string(i % 256 / 16) + ") is " + std::to_string(values[i]) +
                             "; icon cells are 0..3");
    Rect rects[22];
    for (int e = 1; e <= 21; ++e) {
        // Buttons count from 1, so button 3 starts at value 1280 + 14 = 1294.
        const int* v = &values[IconCells + 7 * (e - 1)];
        const std::string where = Where(path, lineOf[IconCells + 7 * (e - 1)]);
        const std::string name = "button " + std::to_string(e);
        // The right edge is X + Width and is itself part of the button: X 700 with Width 99 ends
        // at 799 and fits, Width 100 does not.
        rects[e] = {v[0], v[1], v[0] + v[2], v[1] + v[3]};
        if (v[2] < 0 || v[3] < 0 || v[0] < 0 || v[1] < 0 || rects[e].right > 799 ||
            rects[e].bottom > 599)
            report.Error(where, name + " does not lie inside the 800 x 600 frame");
        for (int k = 4; k < 7; ++k)
            if (v[k] < 0 || v[k] > 255)
                report.Error(where, name + ": colour components are 0..255");
        if (Overlap(rects[e], PageArea))
            report.Error(where, name + " overlaps the page area 24..752 x 169..555");
        if (Overlap(rects[e], ScrollbarStrip))
            report.Error(where, name + " overlaps the scrollbar strip");
        // Compares with earlier buttons only, so each overlapping pair is reported once, at the
        // later button.
        for (int o = 1; o < e; ++o)
            if (Overlap(rects[e], rects[o]))
                report.Error(where, name + " overlaps button " + std::to_string(o));
    }
    if (report.errors == before)
        issue.pointerData = values;
}
