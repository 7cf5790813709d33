// tools/replay/state_pointer.cpp -- state names of the buttons, the pointer and the bottom scroller
#include "reader/pointer.h"
#include "reader/scroller.h"
#include "tools/replay/state_registry.h"

namespace {

// Gives the replay tool the current values of the pointer, scrollbar, bottom scroller, buttons and
// icon cells. Resolve first compares the name with a table of plain integers, then splits an
// indexed name into its number and the rest, which ButtonField or CellIndex reads. Both leave
// their output alone when they return false, and so does Resolve.
bool ButtonField(const Button& e, std::string_view field, int& v)
{
    if (field == ".X")
        v = e.X;
    else if (field == ".Y")
        v = e.Y;
    else if (field == ".Width")
        v = e.Width;
    else if (field == ".Height")
        v = e.Height;
    else if (field == ".Glow")
        v = e.Glow;
    else if (field == ".Red")
        v = e.Red;
    else if (field == ".Green")
        v = e.Green;
    else if (field == ".Blue")
        v = e.Blue;
    else if (field == ".Hovered")
        v = e.Hovered;
    else
        return false;
    return true;
}

// "[j]" with j in 0..last.
bool CellIndex(std::string_view rest, int last, int& j)
{
    // Three characters is the shortest form, as in "[7]", so "[]" is refused.
    if (rest.size() < 3 || rest.front() != '[' || rest.back() != ']')
        return false;
    int v = 0;
    for (char c : rest.substr(1, rest.size() - 2)) {
        // Testing v before each digit stops a long number before it can overflow: with last 255,
        // "[25600]" reaches 256 and is refused at the next digit.
        if (c < '0' || c > '9' || v > last)
            return false;
        v = v * 10 + (c - '0');
    }
    if (v > last)
        return false;
    j = v;
    return true;
}

bool Resolve(std::string_view name, std::string& value)
{
    struct Plain {
        std::string_view name;
        const int* v;
    };
    const Plain plain[] = {
        {"PointerMode", &PointerMode},         {"PointerAnchor.x", &PointerAnchor.x},
        {"PointerAnchor.y", &PointerAnchor.y}, {"ScrollbarDrag", &ScrollbarDrag},
        {"ScrollbarGlow", &ScrollbarGlow},     {"WheelPrevious", &WheelPrevious},
        {"ScrollerPos", &ScrollerPos},         {"ScrollerOffset", &ScrollerOffset},
        {"ScrollerColour", &ScrollerColour},   {"ScrollerNextColour", &ScrollerNextColour},
    };
    for (const Plain& p : plain) {
        if (name == p.name) {
            value = FormatValue(*p.v);
            return true;
        }
    }
    int i = 0, v = 0, j = 0;
    std::string_view rest;
    if (ParseIndexed(name, "ButtonTable", i, rest)) {
        // The bounds stand before ButtonField because || stops at the first true test, so
        // ButtonTable is never indexed with a bad number; ButtonCount itself is a valid index.
        if (i < 0 || i > ButtonCount || !ButtonField(ButtonTable[i], rest, v))
            return false;
        value = FormatValue(v);
        return true;
    }
    if (ParseIndexed(name, "PointerIcons", i, rest)) {
        if (i < 0 || i > IconCount || !CellIndex(rest, IconSize * IconSize - 1, j))
            return false;
        value = FormatValue(static_cast<int>(PointerIcons[i][j]));
        return true;
    }
    return false;
}

const StateRegistration registration(Resolve);

}  // namespace
