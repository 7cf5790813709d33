// tools/replay/state_shell.cpp -- the main routine's state, the frame buffers and the logos by name
#include <string>

#include "assets/images.h"
#include "shell/frame.h"
#include "shell/shell.h"
#include "tools/replay/state_registry.h"

namespace {

// Pixels as 0x00RRGGBB; the top byte means nothing and is left out.
bool Element(std::string_view name, std::string_view base, const Pixel* table, int count, std::string& value)
{
    int i = 0;
    std::string_view rest;
    if (!ParseIndexed(name, base, i, rest) || !rest.empty() || i < 0 || i >= count)
        return false;
    value = FormatValue(int(table[i] & 0x00FFFFFF));
    return true;
}

bool ResolveShell(std::string_view name, std::string& value)
{
    if (name == "FrameCounter")
        return value = FormatValue(FrameCounter), true;
    if (name == "QuitRequested")
        return value = FormatValue(QuitRequested), true;
    if (name == "IssueTitle")
        return value = FormatValue(IssueTitle), true;
    if (Element(name, "WorkBuffer", WorkBuffer, FramePixels, value) ||
        Element(name, "BackgroundBuffer", BackgroundBuffer, FramePixels, value) ||
        Element(name, "LogoPalette", LogoPalette, 256, value))
        return true;
    int n = 0;
    std::string_view rest;
    if (ParseIndexed(name, "LogoIndices", n, rest) && rest.empty() && n >= 0 && n < LogoWidth * LogoRows)
        return value = FormatValue(int(LogoIndices[n])), true;
    return false;
}

const StateRegistration Registration(ResolveShell);

}  // namespace
