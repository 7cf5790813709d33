// tools/replay/state_music.cpp -- the music state by name
#include <string>

#include "music/music.h"
#include "tools/replay/state_registry.h"

namespace {

// Turns a music state name into printable text, first from a table of integers and then from three
// arrays numbered by tune; a name that fits none returns false, which lets LookUpState ask the
// next resolver.
bool ResolveMusic(std::string_view name, std::string& value)
{
    const IntState ints[] = {
        {"TuneIndex", &TuneIndex}, {"SoundMuted", &SoundMuted}, {"ClickCooldown", &ClickCooldown}};
    if (FindInt(name, ints, value))
        return true;
    int n = 0;
    // Slot 0 is refused here and below, so tunes count from 1 to TuneCount inclusive.
    if (ParseIndex(name, "TuneTitles", TuneCount, n) && n >= 1) {
        value = FormatValue(TuneTitles[n]);
        return true;
    }
    if (ParseIndex(name, "TuneComposers", TuneCount, n) && n >= 1) {
        value = FormatValue(TuneComposers[n]);
        return true;
    }
    if (ParseIndex(name, "TuneImageSizes", TuneCount, n) && n >= 1) {
        value = FormatValue(TuneImageSizes[n]);
        return true;
    }
    return false;
}

const StateRegistration Registration(ResolveMusic);

}  // namespace
