// tools/issuec/edition.h -- the text edition: the whole issue as one self-contained web page
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "tools/issuec/issuec.h"

// The page with `fontWoff2` (the subset font's bytes, may be empty) embedded. `characters` receives
// every code point of the page's text, which is what the font must be subset to. Anchors that two
// captions would share are warnings in `report`.
std::string TextEditionPage(const Issue& issue, const std::string& fontWoff2,
                            std::set<std::uint32_t>& characters, Report& report);

// quorvane-issuec --text-edition-characters CONTENT_DIR OUT.txt: the page's characters, in UTF-8, for
// the font subsetter; quorvane-issuec --text-edition CONTENT_DIR FONT.woff2 OUT.html: the page.
int TextEditionMain(int argc, char** argv);

// Page text goes through Text(), so that the font subset learns every character the page shows.
struct Html {
    std::string out;
    std::set<std::uint32_t>& characters;
};
void Raw(Html& h, const std::string& markup);
// Code page 437 bytes, as the issue stores them, escaped for HTML.
void Text(Html& h, std::string_view bytes);
// "Brine & Cobalt" -> "brine-cobalt": lower-case letters and digits, a dash for anything between.
std::string Slug(std::string_view caption);

// The page's ids. Take gives `base`, or base-2, base-3 ... with a warning at `where` naming both
// captions when another caption has it already; Row does the same for a table row, silently (shared
// places are no fault).
struct Anchors {
    Report& report;
    std::map<std::string, std::string> captions;  // id -> the caption that took it
    std::string Take(const std::string& base, const std::string& caption, const std::string& where);
    std::string Row(const std::string& base);
};

// Section n's page lines: prose, art, rules, tables and heading figures (edition_page.cpp).
void PageBody(Html& h, const Issue& issue, int n, const std::string& sectionId, Anchors& anchors);

// The edition's style sheet and script (edition_style.cpp); `tintRules` are the reader's tints and
// shades as classes.
std::string EditionStyle(const std::string& tintRules);
extern const char* const EditionScript;
