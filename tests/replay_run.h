// tests/replay_run.h -- runs the replay tool on a script and keeps what it printed and its status
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

struct ReplayResult {
    int status;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `prefix program args` through the shell with stdout and stderr kept apart.
inline ReplayResult RunCommand(const std::string& command)
{
    char dir[] = "/tmp/quorvane-run-XXXXXX";
    if (mkdtemp(dir) == nullptr)
        return {-1, "", "no temporary folder"};
    const std::string out = std::string(dir) + "/out", err = std::string(dir) + "/err";
    const int raw = std::system((command + " >" + out + " 2>" + err).c_str());
    ReplayResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadWholeFile(out), ReadWholeFile(err)};
    std::remove(out.c_str());
    std::remove(err.c_str());
    rmdir(dir);
    return r;
}

// The script goes to a file of its own; the tool runs in a temporary folder, where shots land.
inline ReplayResult RunReplay(const std::string& script, std::string* folder = nullptr)
{
    char dir[] = "/tmp/quorvane-replay-XXXXXX";
    if (mkdtemp(dir) == nullptr)
        return {-1, "", "no temporary folder"};
    const std::string path = std::string(dir) + "/test.script";
    std::ofstream(path, std::ios::binary) << script;
    ReplayResult r = RunCommand(std::string("cd ") + dir + " && '" QUORVANE_REPLAY "' test.script");
    if (folder != nullptr)
        *folder = dir;
    else
        std::system((std::string("rm -rf ") + dir).c_str());
    return r;
}
