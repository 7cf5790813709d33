// tools/replay/state_intro.cpp -- the intro's state by name
#include <string>

#include "intro/intro.h"
#include "intro/scroller.h"
#include "tools/replay/state_registry.h"

namespace {

// Answers a replay lookup by trying the plain integers first, then the single names, then the
// numbered intro lines; the first match formats the variable's present value, and an unknown name
// returns false with value untouched.
bool ResolveIntro(std::string_view name, std::string& value)
{
    const IntState ints[] = {
        {"BarDown", &BarDown}, {"TributeMode", &TributeMode}, {"IntroScrollPos", &IntroScrollPos}};
    if (FindInt(name, ints, value))
        return true;
    if (name == "BarY") {
        value = FormatValue(BarY);
        return true;
    }
    if (name == "IntroScrollOffset") {
        value = FormatValue(IntroScrollOffset);
        return true;
    }
    if (name == "IntroScrollText") {
        value = FormatValue(std::string_view(IntroScrollText));
        return true;
    }
    int i = 0;
    // Index 0 parses but is refused, so the names run from IntroLines[1] to IntroLines[5].
    if (ParseIndex(name, "IntroLines", 5, i) && i >= 1) {
        value = FormatValue(std::string_view(IntroLines[i]));
        return true;
    }
    return false;
}

const StateRegistration Registration(ResolveIntro);

}  // namespace
