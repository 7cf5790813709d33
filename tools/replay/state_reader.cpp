// tools/replay/state_reader.cpp -- the reader's pages, scroll position, page change, buttons, pointer and
// bottom scroller by name
#include <string>
#include <string_view>

#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/pointer.h"
#include "reader/scroller.h"
#include "tools/replay/state_registry.h"

namespace {

// Looks up the reader's state for the replay tool, from single integers and texts to page lines,
// section tables, button fields and icon cells. ResolveReader tries exact names first and indexed
// names after them, checking each index before it touches an array. ButtonField serves it by
// matching what follows the bracket in a button's name. Values are read at the moment of the call,
// so an answer belongs to the frame in which it was asked for.
bool ButtonField(const Button& e, std::string_view field, int& v)
{
    // The table holds addresses inside e and is made anew on each call, so the same names serve
    // whichever button is passed.
    const IntState fields[] = {{".X", &e.X},           {".Y", &e.Y},       {".Width", &e.Width},
                               {".Height", &e.Height}, {".Glow", &e.Glow}, {".Red", &e.Red},
                               {".Green", &e.Green},   {".Blue", &e.Blue}, {".Hovered", &e.Hovered}};
    for (const IntState& f : fields)
        if (field == f.name) {
            v = *f.value;
            return true;
        }
    return false;
}

bool ResolveReader(std::string_view name, std::string& value)
{
    const IntState ints[] = {
        {"TopLine", &TopLine},
        {"SubLineOffset", &SubLineOffset},
        {"LineCount", &LineCount},
        {"CurrentSection", &CurrentSection},
        {"ShownSection", &ShownSection},
        {"PageTransition", &PageTransition},
        {"PageCover", &PageCover},
        {"ScrollerSpeed", &ScrollerSpeed},
        {"ScrollerKeyLatch", &ScrollerKeyLatch},
        {"PageKeyFrames", &PageKeyFrames},
        {"PointerMode", &PointerMode},
        {"PointerAnchor.x", &PointerAnchor.x},
        {"PointerAnchor.y", &PointerAnchor.y},
        {"ScrollbarDrag", &ScrollbarDrag},
        {"ScrollbarGlow", &ScrollbarGlow},
        {"WheelPrevious", &WheelPrevious},
        {"ScrollerPos", &ScrollerPos},
        {"ScrollerOffset", &ScrollerOffset},
        {"ScrollerColour", &ScrollerColour},
        {"ScrollerNextColour", &ScrollerNextColour},
    };
    if (FindInt(name, ints, value))
        return true;
    if (name == "ScrollText") {
        value = FormatValue(std::string_view(ScrollText));
        return true;
    }
    // The whole string is one name here, not a field of ScrollText. The cast to int is needed
    // because an unsigned size would fit the int and double forms of FormatValue equally well and
    // not compile.
    if (name == "ScrollText.size") {
        value = FormatValue(int(ScrollText.size()));
        return true;
    }
    if (name == "ThumbOffset") {
        value = FormatValue(ThumbOffset());
        return true;
    }
    int i = 0, j = 0, v = 0;
    std::string_view rest;
    // Both ends count: PageLines[0] and PageLines[PageLineLimit] are answered, while a negative or
    // larger index falls through to the final false.
    if (ParseIndex(name, "PageLines", PageLineLimit, i)) {
        value = FormatValue(PageLines[i]);
        return true;
    }
    if (ParseIndex(name, "SectionCaptions", SectionCount, i)) {
        value = FormatValue(SectionCaptions[i]);
        return true;
    }
    if (ParseTwo(name, "SectionText", PageLineLimit, SectionCount, i, j)) {
        value = FormatValue(SectionText[i][j]);
        return true;
    }
    if (ParseTwo(name, "LineColour", PageLineLimit, SectionCount, i, j)) {
        value = FormatValue(LineColour[i][j]);
        return true;
    }
    // ParseIndexed checks only the form of the number, so the range is tested here, before
    // ButtonTable[i] is formed.
    if (ParseIndexed(name, "ButtonTable", i, rest) && i >= 0 && i <= ButtonCount &&
        ButtonField(ButtonTable[i], rest, v)) {
        value = FormatValue(v);
        return true;
    }
    if (ParseTwo(name, "PointerIcons", IconCount, IconSize * IconSize - 1, i, j)) {
        value = FormatValue(int(PointerIcons[i][j]));
        return true;
    }
    return false;
}

const StateRegistration Registration(ResolveReader);

}  // namespace
