// tools/replay/state_assets.cpp -- the decoded logos and the reader font's tints by name
#include <string>

#include "assets/images.h"
#include "assets/reader_font.h"
#include "tools/replay/state_registry.h"

namespace {

bool ResolveAssets(std::string_view name, std::string& value)
{
    int i = 0, j = 0;
    // Pixels as 0x00RRGGBB; the top byte means nothing and is left out.
    if (ParseIndex(name, "LogoPalette", 255, i)) {
        value = FormatValue(int(LogoPalette[i] & 0x00FFFFFF));
        return true;
    }
    if (ParseIndex(name, "LogoIndices", LogoWidth * LogoRows - 1, i)) {
        value = FormatValue(int(LogoIndices[i]));
        return true;
    }
    if (ParseTwo(name, "TintTable", 255, ColourCodeCount, i, j)) {
        value = FormatValue(int(TintTable[i][j]));
        return true;
    }
    return false;
}

const StateRegistration Registration(ResolveAssets);

}  // namespace
