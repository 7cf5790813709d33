// tests/content_copy.h -- a private copy of the issue's content that a test may break, and its compile
#pragma once
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/replay_run.h"

class ContentCopy {
public:
    std::string dir;  // the copy is dir/content; the compiler writes into dir/out

    ContentCopy()
    {
        char name[] = "/tmp/quorvane-content-XXXXXX";
        dir = mkdtemp(name);
        RunCommand("cp -r '" QUORVANE_SOURCE_DIR "/content' '" + dir + "/content'");
    }
    ~ContentCopy()
    {
        RunCommand("rm -rf '" + dir + "'");
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    // The content as it was, for a test that breaks it more than once.
    void Renew() const
    {
        RunCommand("rm -rf '" + dir + "/content' && cp -r '" QUORVANE_SOURCE_DIR "/content' '" + dir +
                   "/content'");
    }

    std::string Path(const std::string& file) const
    {
        return dir + "/content/" + file;
    }
    std::string Read(const std::string& file) const
    {
        return ReadWholeFile(Path(file));
    }
    void Write(const std::string& file, const std::string& bytes) const
    {
        std::ofstream(Path(file), std::ios::binary) << bytes;
    }
    void Patch(const std::string& file, std::size_t at, const std::string& bytes) const
    {
        std::string b = Read(file);
        b.replace(at, bytes.size(), bytes);
        Write(file, b);
    }
    ReplayResult Compile() const
    {
        return RunCommand("'" QUORVANE_ISSUEC "' '" + dir + "/content' '" + dir + "/out'");
    }
};
