// tools/replay/state_shell.cpp -- the main routine's state and the frame buffers by name
#include <cstdint>
#include <cstdio>
#include <string>

#include "assets/images.h"
#include "platform/scripted/scripted.h"
#include "shell/frame.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "tools/replay/state_registry.h"

namespace {

// FNV-1a over the last presented frame's pixels, for comparing long runs frame by frame.
std::string FrameHash()
{
    const std::uint32_t* frame = ScriptedLastFrame();
    std::uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < FramePixels; ++i)
        h = (h ^ (frame[i] & 0x00FFFFFF)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", (unsigned long long)h);
    return text;
}

bool ResolveShell(std::string_view name, std::string& value)
{
    const IntState ints[] = {{"FrameCounter", &FrameCounter}, {"QuitRequested", &QuitRequested}};
    if (FindInt(name, ints, value))
        return true;
    if (name == "IssueTitle") {
        value = FormatValue(IssueTitle);
        return true;
    }
    if (name == "FrameHash") {
        value = FrameHash();
        return true;
    }
    // Pixels as 0x00RRGGBB; the top byte means nothing and is left out.
    int i = 0;
    if (ParseIndex(name, "WorkBuffer", FramePixels - 1, i)) {
        value = FormatValue(int(WorkBuffer[i] & 0x00FFFFFF));
        return true;
    }
    if (ParseIndex(name, "BackgroundBuffer", FramePixels - 1, i)) {
        value = FormatValue(int(BackgroundBuffer[i] & 0x00FFFFFF));
        return true;
    }
    return false;
}

const StateRegistration Registration(ResolveShell);

}  // namespace
