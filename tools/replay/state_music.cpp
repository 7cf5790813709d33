// tools/replay/state_music.cpp -- the music state by name
#include <string>

#include "music/music.h"
#include "tools/replay/state_registry.h"

namespace {

bool ResolveMusic(std::string_view name, std::string& value)
{
    if (name == "TuneIndex")
        return value = FormatValue(TuneIndex), true;
    if (name == "SoundMuted")
        return value = FormatValue(SoundMuted), true;
    if (name == "ClickCooldown")
        return value = FormatValue(ClickCooldown), true;
    int n = 0;
    std::string_view rest;
    if (ParseIndexed(name, "TuneTitles", n, rest) && rest.empty() && n >= 1 && n <= TuneCount)
        return value = FormatValue(TuneTitles[n]), true;
    if (ParseIndexed(name, "TuneComposers", n, rest) && rest.empty() && n >= 1 && n <= TuneCount)
        return value = FormatValue(TuneComposers[n]), true;
    if (ParseIndexed(name, "TuneImageSizes", n, rest) && rest.empty() && n >= 1 && n <= TuneCount)
        return value = FormatValue(TuneImageSizes[n]), true;
    return false;
}

const StateRegistration Registration(ResolveMusic);

}  // namespace
