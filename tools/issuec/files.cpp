// tools/issuec/files.cpp -- reading the content files, and saying when one is missing or no file
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tools/issuec/issuec.h"

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadFile(const std::string& path, Bytes& bytes)
{
    if (IsDirectory(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    const std::string s = all.str();
    bytes.assign(s.begin(), s.end());
    return true;
}

bool FileExists(const std::string& path)
{
    return std::ifstream(path).good();
}

bool Present(const std::string& path, Report& report)
{
    if (IsDirectory(path)) {
        report.Error(path, "is a directory; the issue needs a file here");
        return false;
    }
    if (FileExists(path))
        return true;
    report.Error(path, "is missing; the issue needs it");
    return false;
}

bool ReadContent(const std::string& path, Bytes& bytes, Report& report)
{
    if (!Present(path, report))
        return false;
    if (ReadFile(path, bytes))
        return true;
    report.Error(path, "cannot be read");
    return false;
}
