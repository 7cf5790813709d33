// tools/issuec/edition_page.cpp -- one section's page in the text edition: prose, art, rules and tables
#include <algorithm>

#include "tools/issuec/edition.h"

namespace {

// Box-drawing, block and shade characters: codes 176..223.
bool Graphic(unsigned char c)
{
    return c >= 176 && c <= 223;
}

// ░ ▒ ▓ █, drawn by the reader as flat fills: their number in the shade rules, or -1.
int Shade(unsigned char c)
{
    return c >= 176 && c <= 178 ? c - 176 : c == 219 ? 3 : -1;
}

enum class Kind { Blank, Prose, Wide, Art };

// Art is drawn only with graphic characters; a wide line mixes them with text or aligns columns with
// runs of spaces, and must never wrap; prose may.
Kind KindOf(const std::string& line)
{
    bool graphic = false, text = false;
    for (unsigned char c : line)
        (Graphic(c) ? graphic : text) |= c != ' ';
    if (!graphic && !text)
        return Kind::Blank;
    if (!text)
        return Kind::Art;
    if (graphic)
        return Kind::Wide;
    const std::size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
    const std::size_t run = line.find("   ", first);
    return run != std::string::npos && run < last ? Kind::Wide : Kind::Prose;
}

// A line of ─ or ═ alone is a rule across the page.
bool IsRuleLine(const std::string& line)
{
    bool any = false;
    for (unsigned char c : line) {
        if (c != ' ' && c != 0xC4 && c != 0xCD)
            return false;
        any |= c != ' ';
    }
    return any;
}

std::size_t Indent(const std::string& line)
{
    return line.find_first_not_of(' ');
}

// The first character after the indent; a space for a blank line.
unsigned char Lead(const std::string& line)
{
    const std::size_t k = Indent(line);
    return k == std::string::npos ? ' ' : line[k];
}

std::string Trim(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Shade runs become blocks of the reader's flat tints; the character stays as the text.
void Shaded(Html& h, std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t j = i + 1;
        const int s = Shade(bytes[i]);
        while (j < bytes.size() && Shade(bytes[j]) == s)
            ++j;
        if (s >= 0)
            Raw(h, "<b class=\"s" + std::to_string(s) + "\">");
        Text(h, bytes.substr(i, j - i));
        if (s >= 0)
            Raw(h, "</b>");
        i = j;
    }
}

// Graphic runs are hidden from screen readers; the words between them are read.
void Graphics(Html& h, std::string_view line)
{
    for (std::size_t i = 0; i < line.size();) {
        std::size_t j = i;
        const bool graphic = Graphic(line[i]);
        while (j < line.size() && Graphic(line[j]) == graphic)
            ++j;
        if (graphic)
            Raw(h, "<i aria-hidden=\"true\">");
        Shaded(h, line.substr(i, j - i));
        if (graphic)
            Raw(h, "</i>");
        i = j;
    }
}

void ArtLine(Html& h, const std::string& line)
{
    Raw(h, "<span class=\"ln\">");
    Shaded(h, line);
    Raw(h, "</span>");
}

void WideLine(Html& h, const std::string& line)
{
    Raw(h, "<span class=\"ln\">");
    Graphics(h, line);
    Raw(h, "</span>");
}

std::string ColourClass(int colour)
{
    return "t" + std::to_string(colour);
}

// A table as the page draws it: every row cut into cells at the same columns.
struct Table {
    std::size_t end = 0;             // the page line after the table
    std::vector<std::size_t> cuts;   // cell k of a row is [cuts[k], cuts[k + 1]); the last runs on
    std::size_t header = 0;          // the header row's page line
    std::vector<std::size_t> title;  // lines of the caption (a box's frame and title rows)
    bool chart = false;              // its first column is a place: the rows get ids
};

bool IsBoxCorner(unsigned char c)
{
    return c == 0xDA || c == 0xC9;
}
bool IsBoxSide(unsigned char c)
{
    return c == 0xB3 || c == 0xBA;
}
bool IsBoxJoin(unsigned char c)
{
    return c == 0xC3 || c == 0xCC || c == 0xC7 || c == 0xC6;
}
bool IsBoxBottom(unsigned char c)
{
    return c == 0xC0 || c == 0xC8;
}

// A box cut by inner sides: an optional title row above the first join, then the header row and the
// rows, every one with its inner sides where the header has them.
bool BoxTable(const Lines& page, std::size_t first, std::size_t end, Table& t)
{
    const std::string& top = page[first];
    const std::size_t left = Indent(top);
    if (left == std::string::npos || !IsBoxCorner(top[left]))
        return false;
    const std::size_t right = top.find_last_not_of(' ');
    t.title = {first};
    bool headed = false;
    for (std::size_t i = first + 1; i < end; ++i) {
        const std::string& row = page[i];
        if (ColourTagCode(row))
            continue;
        if (row.size() <= right || row.find_last_not_of(' ') != right)
            return false;
        const unsigned char side = row[left];
        if (IsBoxBottom(side)) {
            t.end = i + 1;
            return headed;
        }
        if (IsBoxJoin(side))
            continue;
        if (!IsBoxSide(side) || !IsBoxSide(row[right]))
            return false;
        std::vector<std::size_t> inner;
        for (std::size_t k = left + 1; k < right; ++k)
            if (IsBoxSide(row[k]))
                inner.push_back(k);
        if (!headed && inner.empty()) {
            t.title.push_back(i);
            continue;
        }
        std::vector<std::size_t> cuts = {0};
        cuts.insert(cuts.end(), inner.begin(), inner.end());
        if (!headed) {
            t.cuts = cuts;
            t.header = i;
            headed = true;
            const std::string head = Trim(row.substr(left + 1, inner[0] - left - 1));  // the first column
            t.chart = head == "POS" || head == "#";
        } else if (cuts != t.cuts) {
            return false;
        }
    }
    return false;
}

// The header's words, in groups two or more spaces apart, name the columns; a cut falls as far right
// as it can before the next header without splitting a word of any row (numbers are set to the right).
bool ColumnTable(const Lines& page, std::size_t first, std::size_t end, Table& t)
{
    if (end < first + 3 || KindOf(page[first]) == Kind::Blank || !IsRuleLine(page[first + 1]))
        return false;
    const std::string& head = page[first];
    std::vector<std::pair<std::size_t, std::size_t>> groups;  // [start, end) of each header group
    for (std::size_t k = head.find_first_not_of(' '); k < head.size();) {
        std::size_t e = k;
        while (e < head.size() && !(head[e] == ' ' && (e + 1 >= head.size() || head[e + 1] == ' ')))
            ++e;
        groups.push_back({k, e});
        k = head.find_first_not_of(' ', e);
    }
    if (groups.size() < 2)
        return false;
    t.end = end;
    for (std::size_t i = first + 2; i < end; ++i)
        if (KindOf(page[i]) == Kind::Blank && !ColourTagCode(page[i])) {
            t.end = i;
            break;
        }
    auto at = [](const std::string& s, std::size_t k) { return k < s.size() ? s[k] : ' '; };
    t.cuts = {0};
    for (std::size_t g = 1; g < groups.size(); ++g) {
        std::size_t p = groups[g].first;
        for (;; --p) {
            bool whole = true;
            for (std::size_t i = first; i < t.end && whole; ++i)
                whole = IsRuleLine(page[i]) || ColourTagCode(page[i]) || at(page[i], p - 1) == ' ' ||
                        at(page[i], p) == ' ';
            if (whole)
                break;
            if (p <= groups[g - 1].second + 1)
                return false;
        }
        t.cuts.push_back(p);
    }
    t.header = first;
    return true;
}

// A cell's words without its frame.
std::string Words(const std::string& cell)
{
    std::string words;
    for (unsigned char c : cell)
        words += Graphic(c) ? ' ' : char(c);
    return Trim(words);
}

std::string Cell(const std::string& line, const std::vector<std::size_t>& cuts, std::size_t k)
{
    if (cuts[k] >= line.size())
        return std::string();
    return line.substr(cuts[k], k + 1 < cuts.size() ? cuts[k + 1] - cuts[k] : std::string::npos);
}

// A row that is a frame or a rule: one cell over the whole row, hidden from screen readers.
void FrameRow(Html& h, const std::string& line, std::size_t columns, int colour)
{
    Raw(h, "<tr class=\"ln frame " + ColourClass(colour) + "\" aria-hidden=\"true\"><td colspan=\"" +
               std::to_string(columns) + "\">");
    Shaded(h, line);
    Raw(h, "</td></tr>\n");
}

void TableHtml(Html& h, const Lines& page, std::size_t first, const Table& t, int& colour,
               const std::string& id, const std::string& caption, Anchors& anchors)
{
    const std::size_t columns = t.cuts.size();
    std::vector<std::string> heads;
    for (std::size_t k = 0; k < columns; ++k)
        heads.push_back(Words(Cell(page[t.header], t.cuts, k)));
    // Roles as well as elements: below 820 pixels the rows are laid out as lines of text.
    Raw(h, "<div class=\"tbl\"><table id=\"" + id + "\" role=\"table\">");
    Raw(h, "<caption>");
    if (t.title.size() > 1) {
        for (std::size_t i : t.title)
            Raw(h, "<span class=\"ln " + ColourClass(colour) + "\">"), Graphics(h, page[i]),
                Raw(h, "</span>");
    } else {
        Raw(h, "<span class=\"offscreen\">");
        Text(h, caption);
        Raw(h, "</span>");
    }
    Raw(h, "<a class=\"mark\" href=\"#" + id +
               "\" tabindex=\"-1\" aria-hidden=\"true\">#</a></caption>\n<thead role=\"rowgroup\">\n");
    std::size_t i = first;
    for (; i < t.header; ++i) {
        // A box without a title row keeps its top frame in the header.
        if (t.title.size() > 1 && std::find(t.title.begin(), t.title.end(), i) != t.title.end())
            continue;
        if (const int c = ColourTagCode(page[i]))
            colour = c;
        else
            FrameRow(h, page[i], columns, colour);
    }
    Raw(h, "<tr class=\"ln hd " + ColourClass(colour) + "\" role=\"row\">");
    for (std::size_t k = 0; k < columns; ++k) {
        Raw(h, "<th scope=\"col\" role=\"columnheader\">");
        Graphics(h, Cell(page[t.header], t.cuts, k));
        Raw(h, "</th>");
    }
    Raw(h, "</tr>\n");
    ++i;
    // The frame below the header belongs to it, so that it is repeated with it on each printed page.
    while (i < t.end && (IsRuleLine(page[i]) || IsBoxJoin(Lead(page[i]))))
        FrameRow(h, page[i++], columns, colour);
    Raw(h, "</thead>\n<tbody role=\"rowgroup\">\n");
    for (; i < t.end; ++i) {
        const std::string& line = page[i];
        if (const int c = ColourTagCode(line)) {
            colour = c;
            Raw(h, "<tr class=\"gap\" aria-hidden=\"true\"><td colspan=\"" + std::to_string(columns) +
                       "\"></td></tr>\n");
            continue;
        }
        if (IsRuleLine(line) || IsBoxJoin(Lead(line)) || IsBoxBottom(Lead(line))) {
            FrameRow(h, line, columns, colour);
            continue;
        }
        const std::string rowId = t.chart ? anchors.Row(id + "-" + Slug(Words(Cell(line, t.cuts, 0)))) : "";
        Raw(h, "<tr class=\"ln " + ColourClass(colour) + "\"" +
                   (rowId.empty() ? "" : " id=\"" + rowId + "\"") + " role=\"row\">");
        for (std::size_t k = 0; k < columns; ++k) {
            const std::string cell = Cell(line, t.cuts, k);
            // Empty cells drop out of a row laid out as a line; numbers say what they count there.
            const std::string words = Words(cell);
            const bool number =
                k > 0 && !words.empty() && words.find_first_not_of("0123456789,") == std::string::npos;
            Raw(h, words.empty() ? "<td class=\"e\"" : number ? "<td class=\"n\"" : "<td");
            Raw(h, " role=\"cell\" data-h=\"");
            Text(h, heads[k]);
            Raw(h, "\">");
            Graphics(h, cell);
            Raw(h, "</td>");
        }
        Raw(h, "</tr>\n");
    }
    Raw(h, "</tbody></table></div>\n");
}

// The words of a box's first text row, without its frame: a group box's name.
std::string BoxWords(const Lines& page, std::size_t first, std::size_t end)
{
    for (std::size_t i = first; i < end; ++i)
        if (!Words(page[i]).empty())
            return Words(page[i]);
    return std::string();
}

const PageBlock* BlockAt(const std::vector<PageBlock>& blocks, std::size_t line)
{
    for (const PageBlock& b : blocks)
        if (b.first == line && b.last > b.first)
            return &b;
    return nullptr;
}

bool Starts(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}

// "3.1  Each place ...": a numbered rule.
std::string RuleNumber(const std::string& line)
{
    const std::size_t a = Indent(line);
    std::size_t k = a;
    while (k < line.size() && ((line[k] >= '0' && line[k] <= '9') || line[k] == '.'))
        ++k;
    const std::string number = line.substr(a, k - a);
    if (number.find('.') == std::string::npos || number.front() == '.' || number.back() == '.' ||
        line.compare(k, 2, "  ") != 0)
        return std::string();
    return number;
}

// A heading drawn in block or box characters: its words as text (in a span of wordsClass), the drawn
// lines first..last-1 hidden from screen readers, and its link mark.
void DrawnHeading(Html& h, const std::string& cls, const std::string& id, const std::string& wordsClass,
                  const std::string& words, const Lines& page, std::size_t first, std::size_t last,
                  void (*drawLine)(Html&, const std::string&))
{
    Raw(h, "<h3 class=\"" + cls + "\" id=\"" + id + "\"><span class=\"" + wordsClass + "\">");
    Text(h, words);
    Raw(h, "</span><span class=\"lines\" aria-hidden=\"true\">");
    for (std::size_t k = first; k < last; ++k) {
        if (k > first)
            Raw(h, "\n");
        drawLine(h, page[k]);
    }
    Raw(h, "</span><a class=\"mark\" href=\"#" + id + "\" tabindex=\"-1\" aria-hidden=\"true\">#</a></h3>\n");
}

}  // namespace

void PageBody(Html& h, const Issue& issue, int n, const std::string& sectionId, Anchors& anchors)
{
    const Lines& page = issue.sections[n];
    const std::vector<PageBlock>& blocks = issue.blocks[n];
    Raw(h, "<div class=\"page\">\n");
    std::size_t end = 0;
    while (end < page.size() && page[end] != EndTag)
        ++end;
    int colour = 1;
    for (std::size_t i = 0; i < end;) {
        const std::string& line = page[i];
        const std::string t = " " + ColourClass(colour);
        if (const int c = ColourTagCode(line)) {
            Raw(h, "<div class=\"gap\" aria-hidden=\"true\"></div>\n");
            colour = c;
            ++i;
            continue;
        }
        if (const int k = HeadingNumber(line)) {
            Raw(h, "<div class=\"fig fig-" + std::to_string(k) + "\" aria-hidden=\"true\"></div>\n");
            ++i;
            continue;
        }
        if (const PageBlock* b = BlockAt(blocks, i)) {
            const std::size_t last = std::min(b->last, end);
            const std::string where = Where(issue.sectionFiles[n], b->line);
            if (Starts(b->name, "banner ")) {
                // The words the art spells, from its mark: read, found, copied and printed as text.
                const std::size_t space = b->name.find(' ', 7);
                const std::string words = space == std::string::npos ? "" : Trim(b->name.substr(space));
                const std::string id = anchors.Take(sectionId + "-" + Slug(words), words, where);
                DrawnHeading(h, "art banner" + t, id, "word", words, page, i, last, ArtLine);
                i = last;
                continue;
            }
            if (Starts(b->name, "group ")) {
                const std::string name = b->name.substr(6);
                const std::string id = anchors.Take("group-" + Slug(name), name, where);
                DrawnHeading(h, "box" + t, id, "offscreen", BoxWords(page, i, last), page, i, last, WideLine);
                i = last;
                continue;
            }
            Table table;
            if (BoxTable(page, i, last, table) || ColumnTable(page, i, last, table)) {
                std::string caption = b->name, base = sectionId + "-table-" + Slug(b->name);
                if (Starts(b->name, "releases ")) {
                    caption = "Releases of " + b->name.substr(9);
                    base = "releases-" + Slug(b->name.substr(9));
                } else if (table.title.size() > 1) {
                    caption = BoxWords(page, table.title[1], table.title[1] + 1);
                    base = sectionId + "-" + Slug(caption);
                }
                const std::string id = anchors.Take(base, caption, where);
                TableHtml(h, page, i, table, colour, id, caption, anchors);
                i = table.end;
                continue;
            }
        }
        const Kind kind = KindOf(line);
        std::size_t j = i + 1;
        if (kind == Kind::Blank) {
            Raw(h, "<div class=\"ln blank\">");
            Text(h, line);
            Raw(h, "</div>\n");
        } else if (IsRuleLine(line)) {
            Raw(h,
                "<div class=\"rule" + t + "\" role=\"separator\"><span class=\"ln\" aria-hidden=\"true\">");
            Text(h, line);
            Raw(h, "</span></div>\n");
        } else if (kind == Kind::Prose) {
            // A line indented less than the one before starts a new item.
            bool hang = false;
            while (j < end && KindOf(page[j]) == Kind::Prose && Indent(page[j]) >= Indent(page[j - 1]) &&
                   !BlockAt(blocks, j))
                hang |= Indent(page[j++]) > Indent(line);
            const std::string rule = RuleNumber(line);
            std::string id;
            if (!rule.empty()) {
                std::string base = "rule-" + rule;
                std::replace(base.begin(), base.end(), '.', '-');
                id = " id=\"" + anchors.Take(base, "rule " + rule, issue.sectionFiles[n]) + "\"";
            }
            // The indent of the lines after the first, and how far the first hangs out to the left.
            const std::size_t in = hang ? Indent(page[i + 1]) : Indent(line);
            const std::size_t out = hang ? in - Indent(line) : 0;
            Raw(h, "<p class=\"prose" + t + " in" + std::to_string(std::min<std::size_t>(in, 40)) +
                       (out ? " hg" + std::to_string(std::min<std::size_t>(out, 40)) : "") + "\"" + id + ">");
            for (std::size_t k = i; k < j; ++k) {
                if (k > i)
                    Raw(h, " ");
                Raw(h, "<span class=\"ln\">");
                Text(h, page[k]);
                Raw(h, "</span>");
            }
            Raw(h, "</p>\n");
        } else {
            bool art = kind == Kind::Art;
            std::size_t indent = Indent(line);
            for (; j < end && !BlockAt(blocks, j) && !IsRuleLine(page[j]); ++j) {
                const Kind next = KindOf(page[j]);
                if (next != Kind::Wide && next != Kind::Art)
                    break;
                art &= next == Kind::Art;
                indent = std::min(indent, Indent(page[j]));
            }
            // Lines set well in from the left are centred, like the art; tables start at the left.
            const std::string centred = art || indent >= 6 ? " centred" : "";
            if (art)
                Raw(h, "<div class=\"wide art" + centred + t + "\" role=\"img\" aria-label=\"Block art\">");
            else
                Raw(h, "<div class=\"wide" + centred + t + "\">");
            for (std::size_t k = i; k < j; ++k) {
                if (k > i)
                    Raw(h, "\n");
                if (art)
                    ArtLine(h, page[k]);
                else
                    WideLine(h, page[k]);
            }
            Raw(h, "</div>\n");
        }
        i = j;
    }
    Raw(h, "</div>\n");
}
