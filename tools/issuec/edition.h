// tools/issuec/edition.h -- the text edition: the whole issue as one self-contained web page
#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "tools/issuec/issuec.h"

// The page with `fontWoff2` (the subset font's bytes, may be empty) embedded. `characters` receives
// every code point of the page's text, which is what the font must be subset to.
std::string TextEditionPage(const Issue& issue, const std::string& fontWoff2,
                            std::set<std::uint32_t>& characters);

// quorvane-issuec --text-edition-characters CONTENT_DIR OUT.txt: the page's characters, in UTF-8, for
// the font subsetter; quorvane-issuec --text-edition CONTENT_DIR FONT.woff2 OUT.html: the page.
int TextEditionMain(int argc, char** argv);

// The edition's style sheet and script (edition_style.cpp).
std::string EditionStyle(const std::string& tintRules);
extern const char* const EditionScript;
