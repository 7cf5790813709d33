// tests/fuzz/fuzz_content.h -- a scratch copy of the content that a fuzz input overwrites
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// A plain array: the exit handler that removes the folder runs after static strings are gone.
inline char FuzzScratch[64];

// Once per process: copies content/ to a scratch folder, removed at exit, and returns its path. The
// compiler's messages go to stderr; run with -close_fd_mask=2 to keep them out of libFuzzer's report.
inline std::string FuzzContent()
{
    if (FuzzScratch[0] == 0) {
        std::strcpy(FuzzScratch, "/tmp/quorvane-fuzz-XXXXXX");
        if (mkdtemp(FuzzScratch) == nullptr)
            std::abort();
        const std::string d = FuzzScratch;
        // One section page is enough to fuzz, and the other twelve would take most of each run.
        const std::string copy = "cp -r '" QUORVANE_SOURCE_DIR "/content/.' '" + d + "' && rm -f '" + d +
                                 "'/sections/0* '" + d + "'/sections/1[012]-*";
        if (std::system(copy.c_str()) != 0)
            std::abort();
        std::atexit([] {
            char command[96];
            std::snprintf(command, sizeof command, "rm -rf '%s'", FuzzScratch);
            if (std::system(command) != 0)
                std::fputs("cannot remove the fuzz folder\n", stdout);
        });
    }
    return FuzzScratch;
}

inline void FuzzWrite(const std::string& path, const unsigned char* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}
