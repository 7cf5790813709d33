// tools/replay/state_shell.cpp -- the main routine's state and the frame buffers by name
#include <string>

#include "shell/frame.h"
#include "shell/shell.h"
#include "tools/replay/state_registry.h"

namespace {

bool ResolveShell(std::string_view name, std::string& value)
{
    const IntState ints[] = {{"FrameCounter", &FrameCounter}, {"QuitRequested", &QuitRequested}};
    if (FindInt(name, ints, value))
        return true;
    if (name == "IssueTitle") {
        value = FormatValue(IssueTitle);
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
