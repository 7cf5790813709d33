// tools/replay/state_reader.cpp -- the reader's pages, scroll position, page change and font by name
#include <string>
#include <string_view>

#include "assets/reader_font.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "tools/replay/state_registry.h"

namespace {

struct IntState {
    std::string_view name;
    const int* value;
};

const IntState IntStates[] = {
    {"TopLine", &TopLine},
    {"SubLineOffset", &SubLineOffset},
    {"LineCount", &LineCount},
    {"CurrentSection", &CurrentSection},
    {"ShownSection", &ShownSection},
    {"PageTransition", &PageTransition},
    {"PageCover", &PageCover},
    {"ScrollerSpeed", &ScrollerSpeed},
    {"ScrollerKeyLatch", &ScrollerKeyLatch},
};

bool InRange(int i, int last)
{
    return i >= 0 && i <= last;
}

// "Name[i][j]" into i and j.
bool ParseTwo(std::string_view name, std::string_view base, int& i, int& j)
{
    std::string_view rest, tail;
    std::string inner;
    if (!ParseIndexed(name, base, i, rest))
        return false;
    inner = "x" + std::string(rest);
    return ParseIndexed(inner, "x", j, tail) && tail.empty();
}

bool ResolveReader(std::string_view name, std::string& value)
{
    for (const IntState& s : IntStates)
        if (name == s.name) {
            value = FormatValue(*s.value);
            return true;
        }
    if (name == "ScrollText") {
        value = FormatValue(std::string_view(ScrollText));
        return true;
    }
    if (name == "ScrollText.size") {
        value = FormatValue(int(ScrollText.size()));
        return true;
    }
    if (name == "ThumbOffset") {
        value = FormatValue(ThumbOffset());
        return true;
    }
    int i = 0, j = 0;
    std::string_view rest;
    if (ParseIndexed(name, "PageLines", i, rest) && rest.empty() && InRange(i, PageLineLimit)) {
        value = FormatValue(PageLines[i]);
        return true;
    }
    if (ParseIndexed(name, "SectionCaptions", i, rest) && rest.empty() && InRange(i, SectionCount)) {
        value = FormatValue(SectionCaptions[i]);
        return true;
    }
    if (ParseTwo(name, "SectionText", i, j) && InRange(i, PageLineLimit) && InRange(j, SectionCount)) {
        value = FormatValue(SectionText[i][j]);
        return true;
    }
    if (ParseTwo(name, "LineColour", i, j) && InRange(i, PageLineLimit) && InRange(j, SectionCount)) {
        value = FormatValue(LineColour[i][j]);
        return true;
    }
    if (ParseTwo(name, "TintTable", i, j) && InRange(i, 255) && InRange(j, ColourCodeCount)) {
        value = FormatValue(int(TintTable[i][j]));
        return true;
    }
    return false;
}

const StateRegistration Registration(ResolveReader);

}  // namespace
