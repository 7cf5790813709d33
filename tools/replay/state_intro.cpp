// tools/replay/state_intro.cpp -- the intro's state by name
#include <string>

#include "intro/intro.h"
#include "intro/intro_font.h"
#include "intro/scroller.h"
#include "tools/replay/state_registry.h"

namespace {

bool ResolveIntro(std::string_view name, std::string& value)
{
    if (name == "BarY")
        return value = FormatValue(BarY), true;
    if (name == "BarDown")
        return value = FormatValue(BarDown), true;
    if (name == "TributeMode")
        return value = FormatValue(TributeMode), true;
    if (name == "IntroScrollPos")
        return value = FormatValue(IntroScrollPos), true;
    if (name == "IntroScrollOffset")
        return value = FormatValue(IntroScrollOffset), true;
    if (name == "IntroScrollText")
        return value = FormatValue(std::string_view(IntroScrollText)), true;
    int i = 0;
    std::string_view rest;
    if (ParseIndexed(name, "IntroLines", i, rest) && rest.empty() && i >= 1 && i <= 5)
        return value = FormatValue(std::string_view(IntroLines[i])), true;
    return false;
}

const StateRegistration Registration(ResolveIntro);

}  // namespace
