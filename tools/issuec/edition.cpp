// tools/issuec/edition.cpp -- the text edition's page: the sections, the intro, the tunes and the scroller
#include "tools/issuec/edition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/printable.h"
#include "tools/issuec/cp437.h"

namespace {

// Builds the text edition as one HTML string and writes either that page or the list of characters
// it shows. Markup is appended through Raw, while page text goes through Text, which turns code
// page 437 bytes into escaped UTF-8 and records every code point. TextEditionPage settles the
// section ids first, then emits head, contents, sections, intro, tunes and scroller into one
// shared Html. Anchors keeps the ids it hands out distinct across the page. TextEditionMain
// compiles the issue first and builds the page in both modes, since the character set is a
// by-product of building it.
void TextPoint(Html& h, std::uint32_t cp)
{
    // Recorded before escaping, so the set holds the character the reader sees and not the letters
    // of its entity.
    h.characters.insert(cp);
    // The double quote is escaped as well because TableHtml puts Text output inside a quoted
    // data-h attribute.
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

std::string Base64(const std::string& bytes)
{
    static const char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes become four digits. n is what remains from i on, so a last group with n of 1 or
    // 2 is padded with '='. The single byte "M" (0x4D) gives v = 0x4D0000, digits 19 and 16, and
    // so "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = bytes.size() - i;
        // Without the unsigned char casts a byte of 128 or more could be sign-extended and spill
        // ones over its neighbours' bits.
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

Rgb PaletteEntry(const Issue& issue, int e, Rgb fallback)
{
    const auto pal = issue.blobs.find(ReaderFontPaletteBlock);
    // Entry e occupies bytes 3e to 3e + 2, so entry 7 needs a palette of at least 24 bytes. A
    // missing or shorter palette gives the fallback.
    if (pal == issue.blobs.end() || pal->second.size() < std::size_t(3 * e + 3))
        return fallback;
    return {pal->second[3 * e], pal->second[3 * e + 1], pal->second[3 * e + 2]};
}

std::string Hex(const Rgb& c, int t)
{
    // Exactly '#', six digits and the terminator, which holds as long as the scaled components
    // stay within 0 to 255. t indexes TintFactors unchecked; TintRules passes 1 to 10.
    char hex[8];
    const TintFactor& k = TintFactors[t];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", ScaleComponent(c.r, k.red), ScaleComponent(c.g, k.green),
                  ScaleComponent(c.b, k.blue));
    return hex;
}

// The entry a shade character's cell is filled with in the reader font: the most frequent one.
int ShadeEntry(const Issue& issue, unsigned char code, int fallback)
{
    const auto sheet = issue.blobs.find(ReaderFontSheetBlock);
    constexpr int SheetWidth = 2048, Rows = 12;
    // Left edge of the character's 9-pixel cell in the sheet's top row of glyphs: code 176 starts
    // at column 1297, code 219 at 1684. A code below 32 would give a negative column.
    const int column = 9 * code - 287;
    if (sheet == issue.blobs.end() || sheet->second.size() < std::size_t(SheetWidth * Rows))
        return fallback;
    int count[256] = {};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < 9; ++c)
            ++count[sheet->second[r * SheetWidth + column + c]];
    // max_element returns the first maximum, so a tie goes to the lowest palette entry.
    return int(std::max_element(count, count + 256) - count);
}

// The reader's tints of the font's full stroke (the compiler holds it at (252, 254, 252)), and of the
// flat fills of ░ ▒ ▓ █ in each tint; on black the darkest, grey, still has a contrast of 9.8:1.
std::string TintRules(const Issue& issue)
{
    const Rgb stroke = PaletteEntry(issue, 7, {252, 254, 252});
    // The order is a contract: position k here becomes class .sk, and Shade() in the page code
    // numbers the same characters 0 to 3.
    static const unsigned char Shades[4] = {176, 177, 178, 219};
    Rgb fills[4];
    // Two fallbacks stack up: without a font sheet the shade uses entry 7, the stroke's own entry,
    // and without a palette it takes the stroke colour itself.
    for (int k = 0; k < 4; ++k)
        fills[k] = PaletteEntry(issue, ShadeEntry(issue, Shades[k], 7), stroke);
    std::string rules;
    for (int t = 1; t <= 10; ++t)
        rules += ".t" + std::to_string(t) + "{color:" + Hex(stroke, t) + "}";
    rules += "\n";
    // Only tints 1 to 8 get shade fills; 9 and 10 colour text alone. The print rules below keep
    // the same limit.
    for (int t = 1; t <= 8; ++t)
        for (int k = 0; k < 4; ++k)
            rules += ".t" + std::to_string(t) + " .s" + std::to_string(k) +
                     "{background:" + Hex(fills[k], t) + "}";
    // On paper each tint is a dark ink of at least 4.5:1 on white, and a shade that ink thinned by the
    // shade's share of the full stroke.
    static const Rgb PrintInks[11] = {{0, 0, 0},     {0, 0, 0},    {160, 0, 0},  {0, 102, 0},
                                      {0, 0, 176},   {80, 80, 80}, {112, 88, 0}, {128, 0, 128},
                                      {0, 100, 100}, {0, 0, 0},    {40, 40, 40}};
    // These selectors repeat the screen rules with equal specificity, so the block must follow
    // them to win on paper.
    rules += "\n@media print{";
    for (int t = 1; t <= 10; ++t) {
        const Rgb& ink = PrintInks[t];
        char rule[48];
        std::snprintf(rule, sizeof rule, ".t%d{color:#%02x%02x%02x}", t, ink.r, ink.g, ink.b);
        rules += rule;
        for (int k = 0; t <= 8 && k < 4; ++k) {
            // The share is the fill's summed components over the stroke's, capped at 1 so that
            // thin() never goes darker than the ink. With ink (160, 0, 0) and a share of 0.5, red
            // is 255 - 95 * 0.5 = 207.5, rounded to 208, and green and blue become 128: #d08080.
            const double share = std::min(
                1.0, (fills[k].r + fills[k].g + fills[k].b) / double(stroke.r + stroke.g + stroke.b));
            auto thin = [&](int v) { return int(std::nearbyint(255 - (255 - v) * share)); };
            std::snprintf(rule, sizeof rule, ".t%d .s%d{background:#%02x%02x%02x}", t, k, thin(ink.r),
                          thin(ink.g), thin(ink.b));
            rules += rule;
        }
    }
    rules += "}";
    return rules;
}

// The content folder of a section page "CONTENT/sections/NN-name.txt".
std::string ContentOf(const std::string& page)
{
    // Cuts the last two path components: "CONTENT/sections/03-x.txt" becomes "CONTENT/sections",
    // then "CONTENT". A path without a slash comes back unchanged, because substr accepts npos as
    // its length.
    std::string dir = page.substr(0, page.rfind('/'));
    return dir.substr(0, dir.rfind('/'));
}

void Mark(Html& h, const std::string& id)
{
    // The id goes into the markup unescaped, so it has to be a literal or built from Slug output.
    // The link is kept out of the tab order and hidden from screen readers, which would otherwise
    // meet a bare "#" after each heading.
    Raw(h, "<a class=\"mark\" href=\"#" + id + "\" tabindex=\"-1\" aria-hidden=\"true\">#</a>");
}

void Head(Html& h, const std::string& id, const std::string& caption, bool copy)
{
    // The heading's id is the section id plus "-title"; the aria-labelledby of the enclosing
    // section and the copy button's aria-describedby both depend on that suffix.
    Raw(h, "<div class=\"head\"><h2 class=\"t9\" id=\"" + id + "-title\">");
    Text(h, caption);
    Raw(h, "</h2>");
    Mark(h, id);
    // The button is written with the hidden attribute, so a browser that runs no script does not
    // show it.
    if (copy)
        Raw(h, "<button type=\"button\" class=\"copy\" hidden aria-describedby=\"" + id +
                   "-title\">Copy this section</button>");
    Raw(h, "</div>\n");
}

void BackToContents(Html& h)
{
    Raw(h, "<p class=\"back\"><a href=\"#contents\">Back to contents</a></p>\n");
}

// The scroller's codes recolour what follows; like the reader, any brace group hides its three cells.
void ScrollText(Html& h, const std::string& text)
{
    // Text before the first code takes tint 1. A span is opened only when a visible character
    // arrives, so codes in a row, or one at the very end, leave no empty spans behind. "AB", a
    // group with code 3, then "CD" gives a t1 span around AB and a t3 span around CD.
    int colour = 1;
    bool open = false;
    for (std::size_t i = 0; i < text.size();) {
        if (BraceGroupAt(text, i)) {
            // Zero means the group is no colour code: its cells are still skipped, but the colour
            // and the open span carry on.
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
        // One byte is one character in code page 437, so taking single bytes cannot split a
        // character.
        Text(h, std::string_view(text).substr(i, 1));
        ++i;
    }
    if (open)
        Raw(h, "</span>");
}

std::string Joined(const Lines& pieces)
{
    std::string s;
    // No separator goes between the pieces, so spacing has to be in the pieces themselves, and a
    // brace group that runs across two pieces is whole again before ScrollText looks for it.
    for (const std::string& p : pieces)
        s += p;
    return s;
}

void IntroLines(Html& h, const Lines& lines, bool upper)
{
    static const char* const Classes[5] = {"il", "il", "il band red", "il band blue", "il"};
    // The class depends on a line's position, the third and fourth being the coloured bands. Lines
    // after the fifth are not shown, and fewer than five simply give fewer paragraphs.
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
    // Unlike the intro's own lines, the tribute's lines and scroll keep their case.
    IntroLines(h, issue.tributeLines, false);
    Raw(h, "<p class=\"iscroll\">");
    Text(h, Joined(issue.tributeScroll));
    Raw(h, "</p>\n</div>\n</details>\n");
    BackToContents(h);
    Raw(h, "</section>\n");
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
    // The titles decide the number of rows. A title without a matching composer gets an empty
    // cell, and surplus composers are ignored.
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
    Raw(h, "</p>\n");
    BackToContents(h);
    Raw(h, "</section>\n");
}

void Scroller(Html& h, const Issue& issue)
{
    Raw(h, "<section id=\"scroller\" aria-labelledby=\"scroller-title\">\n");
    Head(h, "scroller", "Along the bottom", false);
    Raw(h, "<p class=\"scroll\">");
    ScrollText(h, Joined(issue.scrollPieces));
    Raw(h, "</p>\n");
    BackToContents(h);
    Raw(h, "</section>\n");
}

}  // namespace

// Nothing is escaped or recorded here, so text from the issue must not come this way: a "<" would
// become markup, and a character outside printable ASCII would be missing from the font subset.
void Raw(Html& h, const std::string& markup)
{
    h.out += markup;
}

void Text(Html& h, std::string_view bytes)
{
    // The unsigned loop variable matters: as a signed char, 0xC4 (the line character ─) would
    // index before the start of the table.
    for (unsigned char b : bytes)
        TextPoint(h, Cp437CodePoints[b]);
}

// A separator adds a dash only after a letter or digit, so a run of them yields one dash and
// leading ones yield none. In "Brine & Cobalt" the first space adds the dash, and "&" and the
// second space find it already there. Bytes outside ASCII count as separators, accented letters
// included. A caption without ASCII letters or digits gives an empty string, which callers must
// allow for.
std::string Slug(std::string_view caption)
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
    return s;
}

std::string Anchors::Take(const std::string& base, const std::string& caption, const std::string& where)
{
    std::string id = base;
    // Tries suffixes until one is free: with "news" and "news-2" taken, the next "news" gets
    // "news-3".
    for (int k = 2; captions.count(id); ++k)
        id = base + "-" + std::to_string(k);
    // The id differs from the base only when the base is already in the map, so captions[base]
    // finds its owner here and does not insert an empty entry.
    if (id != base)
        report.Warning(where, "\"" + Utf8FromCp437(caption) + "\" would have the anchor #" + base + " of \"" +
                                  Utf8FromCp437(captions[base]) + "\"; it gets #" + id);
    captions[id] = caption;
    return id;
}

std::string Anchors::Row(const std::string& base)
{
    std::string id = base;
    for (int k = 2; captions.count(id); ++k)
        id = base + "-" + std::to_string(k);
    // A row has no caption of its own, so the base stands in for it; a later Take that collides
    // with this id quotes the base in its warning.
    captions[id] = base;
    return id;
}

std::string TextEditionPage(const Issue& issue, const std::string& fontWoff2,
                            std::set<std::uint32_t>& characters, Report& report)
{
    // Html keeps a reference to the caller's set, so all later Text calls fill `characters`
    // directly.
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
    // An empty font leaves out the whole @font-face rule. The character-listing mode builds the
    // page this way, before a subset font exists.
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

    Anchors anchors{report, {}};
    // The page's fixed ids are reserved before any caption is considered. A section captioned
    // "Intro" therefore becomes "intro-2", with a warning, and links to #intro still reach the
    // intro.
    for (const char* own : {"contents", "sections", "intro", "tunes", "scroller", "status"})
        anchors.captions[own] = std::string("the page's own ") + own;
    auto caption = [&](int n) {
        // Sections count from 1 but captions from 0, and a missing caption reads as empty.
        return n <= int(issue.captions.size()) ? issue.captions[n - 1] : std::string();
    };
    // Index 0 is unused so that ids[n] lines up with sectionFiles[n] and sections[n].
    std::vector<std::string> ids(14);
    // All section ids are settled before anything is emitted: the contents list links forward to
    // them, and PageBody later takes ids from the same Anchors, so a heading inside a section
    // cannot claim a section's plain slug first.
    for (int n = 1; n <= 13; ++n) {
        const std::string slug = Slug(caption(n));
        // A caption whose slug is empty falls back to its number, such as "section-3".
        ids[n] = anchors.Take(slug.empty() ? "section-" + std::to_string(n) : slug, caption(n),
                              ContentOf(issue.sectionFiles[n]) + "/issue.txt");
    }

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
        PageBody(h, issue, n, ids[n], anchors);
        BackToContents(h);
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
    // The caller must have made sure that argv[1] exists, since it is read before argc is looked
    // at.
    const std::string mode = argv[1];
    const bool characters = mode == "--text-edition-characters";
    // The counts include the program name and the mode, so listing characters takes two further
    // arguments and the page three.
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
    // When listing characters, argv[3] is the output path, so it must not be read as a font; the
    // font then stays empty.
    if (!characters && !ReadFile(argv[3], font)) {
        std::fprintf(stderr, "%s: cannot be read\n", Printable(argv[3]).c_str());
        return 1;
    }
    std::set<std::uint32_t> used;
    // Built in both modes, because only building the page fills `used`.
    std::string out = TextEditionPage(issue, std::string(font.begin(), font.end()), used, report);
    report.Finish();
    // The page text is replaced by the characters themselves. The set yields them once each, in
    // ascending code point order.
    if (characters) {
        out.clear();
        for (std::uint32_t cp : used)
            AppendUtf8(out, cp);
        out += '\n';
    }
    // The output path is the last argument in both modes.
    const char* path = argv[argc - 1];
    std::FILE* f = std::fopen(path, "wb");
    const bool written = f != nullptr && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // The order of the tests matters. A null f stops the chain before fclose, and fclose comes
    // before the check of `written` so that the file is closed after a short write too. Its result
    // counts because buffered bytes may reach the disk only then.
    if (f == nullptr || std::fclose(f) != 0 || !written) {
        std::fprintf(stderr, "%s: cannot write\n", Printable(path).c_str());
        return 1;
    }
    return 0;
}
