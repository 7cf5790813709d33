// tools/issuec/text_rules.cpp -- what the pages and the intro may hold: the rules the magazine's screen
// and its own Rules page set, checked on the compiled bytes (code page 437, one byte a cell)
#include <cstdlib>
#include <map>
#include <set>

#include "tools/issuec/issuec.h"

namespace {

constexpr int PageColumns = 80;  // 728 pixels of page area, 9 a cell
constexpr int BandColumns = 43;  // the bands are 700 pixels wide, the intro font 16

// Code page 437 box corners and sides.
bool IsTopLeft(unsigned char c)
{
    return c == 0xDA || c == 0xC9 || c == 0xD5 || c == 0xD6;
}
bool IsTopRight(unsigned char c)
{
    return c == 0xBF || c == 0xBB || c == 0xB8 || c == 0xB7;
}
bool IsBottomLeft(unsigned char c)
{
    return c == 0xC0 || c == 0xC8 || c == 0xD4 || c == 0xD3;
}
bool IsLeftSide(unsigned char c)
{
    return c == 0xB3 || c == 0xBA || c == 0xC3 || c == 0xCC || c == 0xC7 || c == 0xC6 || IsBottomLeft(c);
}
bool IsRightSide(unsigned char c)
{
    return c == 0xB3 || c == 0xBA || c == 0xB4 || c == 0xB9 || c == 0xB6 || c == 0xB5 || c == 0xD9 ||
           c == 0xBC || c == 0xBE || c == 0xBD;
}
bool IsInnerSide(unsigned char c)
{
    return c == 0xB3 || c == 0xBA;
}

std::size_t TrimmedSize(const std::string& line)
{
    std::size_t n = line.size();
    while (n > 0 && line[n - 1] == ' ')
        --n;
    return n;
}

std::string Trim(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The cells of a box row, split at its inner sides.
std::vector<std::string> Cells(const std::string& row, std::size_t left, std::size_t right)
{
    std::vector<std::string> cells;
    std::size_t start = left + 1;
    for (std::size_t k = left + 1; k <= right; ++k)
        if (k == right || IsInnerSide((unsigned char)row[k])) {
            cells.push_back(Trim(row.substr(start, k - start)));
            start = k + 1;
        }
    return cells;
}

// A chart number as printed: digits with thousands commas; -1 when the cell is no number.
long Number(const std::string& cell)
{
    std::string digits;
    for (char c : cell)
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != ',')
            return -1;
    return digits.empty() || digits.size() > 9 ? -1 : std::atol(digits.c_str());
}

// Every place on a ballot is worth 10, 8, 6, 4 or 2, so a total is even and lies between 2 and 10
// points for each ballot that named the entry.
void CheckChartRow(const std::vector<std::string>& cells, int pts, int bal, const std::string& where,
                   Report& report)
{
    const long points = pts < int(cells.size()) ? Number(cells[pts]) : -1;
    if (points < 0)
        return;
    if (points % 2 != 0)
        report.Error(where, "the chart row has " + std::to_string(points) +
                                " points; every place gives 10, 8, 6, 4 or 2, so a total is even");
    const long ballots = bal >= 0 && bal < int(cells.size()) ? Number(cells[bal]) : -1;
    if (ballots > 0 && (points < 2 * ballots || points > 10 * ballots))
        report.Error(where, std::to_string(ballots) + " ballots cannot give " + std::to_string(points) +
                                " points; they give 2 to 10 each");
}

// "7", "12" or "C3": the place of a chart row.
bool IsPosition(const std::string& cell)
{
    std::size_t k = !cell.empty() && cell[0] >= 'A' && cell[0] <= 'Z' ? 1 : 0;
    if (k == cell.size())
        return false;
    for (; k < cell.size(); ++k)
        if (cell[k] < '0' || cell[k] > '9')
            return false;
    return true;
}

int Column(const std::vector<std::string>& header, const char* name)
{
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name)
            return int(i);
    return -1;
}

// A box: its top row opens a frame at one column and closes it at another; every row down to the
// bottom one must meet both, or the reader draws its right side out of line.
int CheckBox(const std::string& path, const Lines& lines, int top, int end, Report& report)
{
    const std::string& first = lines[top];
    const std::size_t left = first.find_first_not_of(' ');
    const std::size_t right = TrimmedSize(first) - 1;
    int pts = -1, bal = -1;
    for (int i = top + 1; i < end; ++i) {
        const std::string& row = lines[i];
        const std::string where = Where(path, i + 1);
        const std::size_t size = TrimmedSize(row);
        const bool bottom = size > left && IsBottomLeft((unsigned char)row[left]);
        if (size <= left || !IsLeftSide((unsigned char)row[left])) {
            report.Error(where, "the box opened on line " + std::to_string(top + 1) +
                                    " has no side here at column " + std::to_string(left + 1));
            return i;
        }
        if (size != right + 1 || !IsRightSide((unsigned char)row[right])) {
            report.Error(where, "the box row is " + std::to_string(size - left) +
                                    " columns wide; its frame (line " + std::to_string(top + 1) + ") is " +
                                    std::to_string(right + 1 - left));
        } else if (!bottom) {
            const std::vector<std::string> cells = Cells(row, left, right);
            if (pts < 0 && Column(cells, "PTS") >= 0) {
                pts = Column(cells, "PTS");
                bal = Column(cells, "BAL");
            } else if (pts >= 0) {
                CheckChartRow(cells, pts, bal, where, report);
            } else if (cells.size() >= 4 && IsPosition(cells[0])) {
                // a chart without a header row: a position first, the points last
                CheckChartRow(cells, int(cells.size()) - 1, -1, where, report);
            }
        }
        if (bottom)
            return i;
    }
    report.Error(Where(path, top + 1), "the box is never closed");
    return end;
}

// A release-list row: " YYYY-MM  TYPE      TITLE ... EVENT ... PLACE   PTS", fixed columns: the
// title in 30, the event in 18, the place in 4 and the points in 5.
struct ReleaseRow {
    std::string type, title, event, place;
    long points;
};

bool ParseReleaseRow(const std::string& line, ReleaseRow& row)
{
    if (line.size() < 76 || line[0] != ' ' || line[5] != '-' || line[8] != ' ' || line[9] != ' ')
        return false;
    for (int k : {1, 2, 3, 4, 6, 7})
        if (line[k] < '0' || line[k] > '9')
            return false;
    row.type = Trim(line.substr(10, 9));
    row.title = Trim(line.substr(20, 30));
    row.event = Trim(line.substr(51, 18));
    row.place = Trim(line.substr(70, 4));
    const std::string pts = Trim(line.substr(75));
    row.points = pts == "-" ? 0 : Number(pts);
    return true;
}

}  // namespace

void CheckPageRules(const std::string& path, const Lines& lines, int endLine, Report& report)
{
    // competition (event and kind) -> place -> the line that holds it
    std::map<std::pair<std::string, std::string>, std::map<std::string, int>> places;
    for (int i = 0; i < endLine; ++i) {
        const std::string& line = lines[i];
        const std::string where = Where(path, i + 1);
        if (TrimmedSize(line) > std::size_t(PageColumns))
            report.Error(where, "the line is " + std::to_string(line.size()) +
                                    " characters; the page shows " + std::to_string(PageColumns));
        const std::size_t first = line.find_first_not_of(' ');
        const std::size_t last = TrimmedSize(line);
        if (first != std::string::npos && last > first + 1 && IsTopLeft((unsigned char)line[first]) &&
            IsTopRight((unsigned char)line[last - 1])) {
            i = CheckBox(path, lines, i, endLine, report);
            continue;
        }
        ReleaseRow row;
        if (!ParseReleaseRow(line, row))
            continue;
        if (row.points < 0 || row.points % 2 != 0)
            report.Error(where, "the release has " + Trim(line.substr(75)) +
                                    " points; every place on a ballot gives an even number");
        if (row.place == "-" || row.event == "online")
            continue;
        auto& held = places[{row.event, row.type}];
        const auto taken = held.find(row.place);
        if (taken != held.end())
            report.Error(where, row.title + " is " + row.place + " in the " + row.type + " competition of " +
                                    row.event + ", a place line " + std::to_string(taken->second) +
                                    " already holds");
        else
            held[row.place] = i + 1;
    }
}

void CheckBandLine(const std::string& where, const std::string& line, Report& report)
{
    if (line.size() > std::size_t(BandColumns))
        report.Error(where, "the line is " + std::to_string(line.size()) +
                                " characters; it is drawn in black on a " + "band 700 pixels wide, where " +
                                std::to_string(BandColumns) + " fit and a further one falls onto black");
}
