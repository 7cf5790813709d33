// tools/replay/state_shell.cpp -- the main routine's state by name
#include <string>

#include "shell/shell.h"
#include "tools/replay/state_registry.h"

namespace {

bool ResolveShell(std::string_view name, std::string& value)
{
    if (name == "FrameCounter")
        return value = FormatValue(FrameCounter), true;
    if (name == "QuitRequested")
        return value = FormatValue(QuitRequested), true;
    if (name == "IssueTitle")
        return value = FormatValue(IssueTitle), true;
    return false;
}

const StateRegistration Registration(ResolveShell);

}  // namespace
