// tools/replay/main.cpp -- runs the magazine on the scripted backend from a script, or dumps its content
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "music/music.h"
#include "platform/printable.h"
#include "platform/scripted/scripted.h"
#include "shell/shell.h"
#include "tools/replay/dump.h"
#include "tools/replay/state_registry.h"
#ifdef QUORVANE_REPLAY_PAGE
#include "platform/web/replay/page.h"
#endif

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: quorvane-replay SCRIPT\n       quorvane-replay --dump DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--dump") == 0)
        return DumpContent(argv[2]) ? 0 : 1;
    if (argc != 2 || argv[1][0] == '-')
        return Usage();

    // A directory opens like a file on Linux and reads as nothing.
    struct stat st;
    std::ifstream in(argv[1], std::ios::binary);
    if (!in || stat(argv[1], &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "%s: cannot read the script\n", Printable(argv[1]).c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ScriptedLoadScript(text.str(), error)) {
        std::fprintf(stderr, "%s:%s\n", Printable(argv[1]).c_str(), error.c_str());
        return 2;
    }
    ScriptedSetScriptName(argv[1]);
    ScriptedSetStateReader(LookUpState);
    ScriptedSetTuneNamer(TuneOfImage);
#ifdef QUORVANE_REPLAY_PAGE
    ScriptedSetShotTeller(WebTellShot);  // the page shows each shot
#endif
    RunMagazine();
}
