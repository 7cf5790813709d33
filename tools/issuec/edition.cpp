// tools/issuec/edition.cpp -- the text edition's page: the sections, the intro, the tunes and the scroller
#include "tools/issuec/edition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/printable.h"
#include "tools/issuec/cp437.h"

namespace {

// Page text goes through Text(), so that the font subset learns every character the page shows.
struct Html {
    std::string out;
    std::set<std::uint32_t>& characters;
};

void Raw(Html& h, const std::string& markup)
{
    h.out += markup;
}

void TextPoint(Html& h, std::uint32_t cp)
{
    h.characters.insert(cp);
    if (cp == '&')
        h.out += "&amp;";
    else if (cp == '<')
        h.out += "&lt;";
    else if (cp == '>')
        h.out += "&gt;";
    else if (cp == '"')
        h.out += "&quot;";
    else
        AppendUtf8(h.out, cp);
}

// Code page 437 bytes, as the issue stores them.
void Text(Html& h, std::string_view bytes)
{
    for (unsigned char b : bytes)
        TextPoint(h, Cp437CodePoints[b]);
}

std::string Base64(const std::string& bytes)
{
    static const char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = bytes.size() - i;
        const std::uint32_t v = std::uint32_t((unsigned char)bytes[i]) << 16 |
                                (n > 1 ? std::uint32_t((unsigned char)bytes[i + 1]) << 8 : 0) |
                                (n > 2 ? std::uint32_t((unsigned char)bytes[i + 2]) : 0);
        out += Digits[v >> 18 & 63];
        out += Digits[v >> 12 & 63];
        out += n > 1 ? Digits[v >> 6 & 63] : '=';
        out += n > 2 ? Digits[v & 63] : '=';
    }
    return out;
}

// The reader's tints of the font's full stroke (the compiler holds it at (252, 254, 252)); on black the
// darkest, grey, still has a contrast of 9.8:1.
struct Rgb {
    int r, g, b;
};

std::string TintRules(const Issue& issue)
{
    Rgb stroke{252, 254, 252};
    const auto pal = issue.blobs.find(ReaderFontPaletteBlock);
    if (pal != issue.blobs.end() && pal->second.size() >= 24)
        stroke = {pal->second[21], pal->second[22], pal->second[23]};
    std::string rules;
    for (int t = 1; t <= ColourCodeCount; ++t) {
        const TintFactor& k = TintFactors[t];
        char rule[40];
        std::snprintf(rule, sizeof rule, ".t%d{color:#%02x%02x%02x}", t, ScaleComponent(stroke.r, k.red),
                      ScaleComponent(stroke.g, k.green), ScaleComponent(stroke.b, k.blue));
        rules += rule;
    }
    return rules;
}

// Box-drawing, block and shade characters: codes 176..223.
bool Graphic(unsigned char c)
{
    return c >= 176 && c <= 223;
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

std::size_t Indent(const std::string& line)
{
    return line.find_first_not_of(' ');
}

void Line(Html& h, const std::string& line)
{
    Raw(h, "<span class=\"ln\">");
    Text(h, line);
    Raw(h, "</span>");
}

// Graphic runs are hidden from screen readers; the words between them are read.
void WideLine(Html& h, const std::string& line)
{
    Raw(h, "<span class=\"ln\">");
    for (std::size_t i = 0; i < line.size();) {
        std::size_t j = i;
        const bool graphic = Graphic(line[i]);
        while (j < line.size() && Graphic(line[j]) == graphic)
            ++j;
        if (graphic)
            Raw(h, "<i aria-hidden=\"true\">");
        Text(h, std::string_view(line).substr(i, j - i));
        if (graphic)
            Raw(h, "</i>");
        i = j;
    }
    Raw(h, "</span>");
}

std::string Slug(const std::string& caption, int n, std::set<std::string>& taken)
{
    std::string s;
    for (unsigned char c : caption) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            s += char(c);
        else if (c >= 'A' && c <= 'Z')
            s += char(c + 32);
        else if (!s.empty() && s.back() != '-')
            s += '-';
    }
    while (!s.empty() && s.back() == '-')
        s.pop_back();
    if (s.empty() || taken.count(s))
        s = "section-" + std::to_string(n);
    taken.insert(s);
    return s;
}

void Head(Html& h, const std::string& id, const std::string& caption, bool copy)
{
    Raw(h, "<div class=\"head\"><h2 class=\"t9\" id=\"" + id + "-title\">");
    Text(h, caption);
    Raw(h, "</h2>");
    if (copy)
        Raw(h, "<button type=\"button\" class=\"copy\" hidden aria-describedby=\"" + id +
                   "-title\">Copy this section</button>");
    Raw(h, "</div>\n");
}

void Page(Html& h, const Lines& page)
{
    Raw(h, "<div class=\"page\">\n");
    std::size_t end = 0;
    while (end < page.size() && page[end] != EndTag)
        ++end;
    int colour = 1;
    for (std::size_t i = 0; i < end;) {
        const std::string& line = page[i];
        const std::string t = " t" + std::to_string(colour);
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
        const Kind kind = KindOf(line);
        std::size_t j = i + 1;
        if (kind == Kind::Blank) {
            Raw(h, "<div class=\"ln blank\">");
            Text(h, line);
            Raw(h, "</div>\n");
        } else if (kind == Kind::Prose) {
            // A line indented less than the one before starts a new item.
            bool hang = false;
            while (j < end && KindOf(page[j]) == Kind::Prose && Indent(page[j]) >= Indent(page[j - 1]))
                hang |= Indent(page[j++]) > Indent(line);
            Raw(h, std::string("<p class=\"prose") + t + (hang ? " hang" : "") + "\">");
            for (std::size_t k = i; k < j; ++k) {
                if (k > i)
                    Raw(h, "\n");
                Line(h, page[k]);
            }
            Raw(h, "</p>\n");
        } else {
            bool art = kind == Kind::Art;
            std::size_t indent = Indent(line);
            for (; j < end; ++j) {
                const Kind next = KindOf(page[j]);
                if (next != Kind::Wide && next != Kind::Art)
                    break;
                art &= next == Kind::Art;
                indent = std::min(indent, Indent(page[j]));
            }
            // Lines set well in from the left are centred, like the art; tables start at the left.
            const std::string centred = art || indent >= 6 ? " centred" : "";
            if (art)
                Raw(h, "<div class=\"wide art" + centred + t +
                           "\" role=\"img\" aria-label=\"Block art\" tabindex=\"0\">");
            else
                Raw(h, "<div class=\"wide" + centred + t + "\" tabindex=\"0\">");
            for (std::size_t k = i; k < j; ++k) {
                if (k > i)
                    Raw(h, "\n");
                if (art)
                    Line(h, page[k]);
                else
                    WideLine(h, page[k]);
            }
            Raw(h, "</div>\n");
        }
        i = j;
    }
    Raw(h, "</div>\n");
}

// The scroller's codes recolour what follows; like the reader, any brace group hides its three cells.
void ScrollText(Html& h, const std::string& text)
{
    int colour = 1;
    bool open = false;
    for (std::size_t i = 0; i < text.size();) {
        if (BraceGroupAt(text, i)) {
            if (const int code = ScrollCodeAt(text, i)) {
                colour = code;
                if (open)
                    Raw(h, "</span>");
                open = false;
            }
            i += 3;
            continue;
        }
        if (!open)
            Raw(h, "<span class=\"t" + std::to_string(colour) + "\">");
        open = true;
        Text(h, std::string_view(text).substr(i, 1));
        ++i;
    }
    if (open)
        Raw(h, "</span>");
}

std::string Joined(const Lines& pieces)
{
    std::string s;
    for (const std::string& p : pieces)
        s += p;
    return s;
}

void IntroLines(Html& h, const Lines& lines, bool upper)
{
    static const char* const Classes[5] = {"il", "il", "il band red", "il band blue", "il"};
    for (std::size_t i = 0; i < lines.size() && i < 5; ++i) {
        Raw(h, std::string("<p class=\"") + Classes[i] + "\">");
        Text(h, upper ? UpperCased(lines[i]) : lines[i]);
        Raw(h, "</p>\n");
    }
}

void Intro(Html& h, const Issue& issue)
{
    Raw(h, "<section id=\"intro\" aria-labelledby=\"intro-title\">\n");
    Head(h, "intro", "The intro", false);
    Raw(h, "<div class=\"intro\">\n");
    IntroLines(h, issue.introLines, true);
    Raw(h, "<p class=\"iscroll\">");
    Text(h, UpperCased(Joined(issue.introScroll)));
    Raw(h, "</p>\n</div>\n<details><summary>");
    Text(h, "Behind the hidden door (J, Q and V held together in the intro)");
    Raw(h, "</summary>\n<div class=\"intro\">\n");
    IntroLines(h, issue.tributeLines, false);
    Raw(h, "<p class=\"iscroll\">");
    Text(h, Joined(issue.tributeScroll));
    Raw(h, "</p>\n</div>\n</details>\n</section>\n");
}

void Tunes(Html& h, const Issue& issue)
{
    Raw(h, "<section id=\"tunes\" aria-labelledby=\"tunes-title\">\n");
    Head(h, "tunes", "The tunes", false);
    Raw(h, "<table class=\"tunes\"><thead><tr><th scope=\"col\" class=\"t10\">");
    Text(h, "TUNE");
    Raw(h, "</th><th scope=\"col\" class=\"t10\">");
    Text(h, "MODULE");
    Raw(h, "</th><th scope=\"col\" class=\"t10\">");
    Text(h, "COMPOSED BY");
    Raw(h, "</th></tr></thead>\n<tbody>\n");
    for (std::size_t i = 0; i < issue.tuneTitles.size(); ++i) {
        Raw(h, "<tr><td class=\"t10\">");
        Text(h, std::to_string(i + 1));
        Raw(h, "</td><td class=\"t9\">");
        Text(h, issue.tuneTitles[i]);
        Raw(h, "</td><td class=\"t9\">");
        Text(h, i < issue.tuneComposers.size() ? issue.tuneComposers[i] : std::string());
        Raw(h, "</td></tr>\n");
    }
    Raw(h, "</tbody></table>\n<p class=\"note t1\">");
    Text(h, "The intro plays a SID tune; the reader plays these four, chosen with the tabs.");
    Raw(h, "</p>\n</section>\n");
}

void Scroller(Html& h, const Issue& issue)
{
    Raw(h, "<section id=\"scroller\" aria-labelledby=\"scroller-title\">\n");
    Head(h, "scroller", "Along the bottom", false);
    Raw(h, "<p class=\"scroll\">");
    ScrollText(h, Joined(issue.scrollPieces));
    Raw(h, "</p>\n</section>\n");
}

}  // namespace

std::string TextEditionPage(const Issue& issue, const std::string& fontWoff2,
                            std::set<std::uint32_t>& characters)
{
    Html h{std::string(), characters};
    // Labels of the page itself, whatever the issue says.
    for (std::uint32_t c = 32; c < 127; ++c)
        characters.insert(c);

    const std::string tints = TintRules(issue);
    Raw(h,
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'; script-src 'unsafe-inline'; font-src data:\">\n<title>");
    Text(h, issue.title + ", " + issue.month + " - text edition");
    Raw(h, "</title>\n<style>\n");
    if (!fontWoff2.empty())
        Raw(h,
            "/* DejaVu Sans Mono, cut down to the characters of this page. Copyright (c) 2003 by Bitstream, "
            "Inc.; DejaVu changes are in the public domain. Licence: the Bitstream Vera font licence, "
            "kept in the font's name table. */\n@font-face{font-family:\"Quorvane Mono\";src:url(data:font/"
            "woff2;base64," +
                Base64(fontWoff2) + ") format(\"woff2\")}\n");
    Raw(h, EditionStyle(tints));
    Raw(h,
        "</style>\n</head>\n<body>\n<a class=\"skip\" href=\"#sections\">Skip to the sections</a>\n"
        "<header>\n<h1 class=\"t1\">");
    Text(h, issue.title);
    Raw(h, "</h1>\n<p class=\"t10\">");
    Text(h, issue.month + " - the text edition: every page of the issue, to read, search, copy and link.");
    Raw(h, "</p>\n<div class=\"fig fig-6\" aria-hidden=\"true\"></div>\n</header>\n");

    std::set<std::string> taken = {"contents", "sections", "intro", "tunes", "scroller", "status"};
    std::vector<std::string> ids(14);
    for (int n = 1; n <= 13; ++n)
        ids[n] = Slug(n < int(issue.captions.size()) + 1 ? issue.captions[n - 1] : std::string(), n, taken);
    auto caption = [&](int n) {
        return n <= int(issue.captions.size()) ? issue.captions[n - 1] : std::string();
    };

    Raw(h, "<nav aria-labelledby=\"contents\">\n<h2 id=\"contents\" class=\"t10\">Contents</h2>\n<ol>\n");
    for (int n = 1; n <= 13; ++n) {
        Raw(h, "<li><a class=\"t9\" href=\"#" + ids[n] + "\">");
        Text(h, caption(n));
        Raw(h, "</a></li>\n");
    }
    Raw(h,
        "</ol>\n<ul>\n<li><a class=\"t9\" href=\"#intro\">The intro</a></li>\n"
        "<li><a class=\"t9\" href=\"#tunes\">The tunes</a></li>\n"
        "<li><a class=\"t9\" href=\"#scroller\">Along the bottom</a></li>\n</ul>\n</nav>\n");

    Raw(h, "<main id=\"sections\">\n");
    for (int n = 1; n <= 13; ++n) {
        Raw(h, "<section id=\"" + ids[n] + "\" aria-labelledby=\"" + ids[n] + "-title\">\n");
        Head(h, ids[n], caption(n), true);
        Page(h, issue.sections[n]);
        Raw(h, "</section>\n");
    }
    Intro(h, issue);
    Tunes(h, issue);
    Scroller(h, issue);
    Raw(h, "</main>\n<footer class=\"t5\">\n<p>");
    Text(h, "Made by quorvane-issuec from the same content files as the program. Set in DejaVu Sans Mono.");
    Raw(h, "</p>\n");
    Raw(h, "</footer>\n<p id=\"status\" class=\"status\" role=\"status\"></p>\n<script>\n");
    Raw(h, EditionScript);
    Raw(h, "</script>\n</body>\n</html>\n");
    return h.out;
}

int TextEditionMain(int argc, char** argv)
{
    const std::string mode = argv[1];
    const bool characters = mode == "--text-edition-characters";
    if (!(characters && argc == 4) && !(mode == "--text-edition" && argc == 5)) {
        std::fprintf(stderr,
                     "usage: quorvane-issuec --text-edition-characters CONTENT_DIR OUT.txt\n"
                     "       quorvane-issuec --text-edition CONTENT_DIR FONT.woff2 OUT.html\n");
        return 2;
    }
    Report report;
    Issue issue;
    SetTuneProofs(TuneProofs::Skip);  // the page carries no tune
    if (!CompileIssue(argv[2], report, issue))
        return 1;
    Bytes font;
    if (!characters && !ReadFile(argv[3], font)) {
        std::fprintf(stderr, "%s: cannot be read\n", Printable(argv[3]).c_str());
        return 1;
    }
    std::set<std::uint32_t> used;
    std::string out = TextEditionPage(issue, std::string(font.begin(), font.end()), used);
    if (characters) {
        out.clear();
        for (std::uint32_t cp : used)
            AppendUtf8(out, cp);
        out += '\n';
    }
    const char* path = argv[argc - 1];
    std::FILE* f = std::fopen(path, "wb");
    const bool written = f != nullptr && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (f == nullptr || std::fclose(f) != 0 || !written) {
        std::fprintf(stderr, "%s: cannot write\n", Printable(path).c_str());
        return 1;
    }
    return 0;
}
