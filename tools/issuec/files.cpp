// tools/issuec/files.cpp -- reading the content files, and saying when one is missing or no file
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tools/issuec/issuec.h"

namespace {

// What stands at a path that is no regular file, in an editor's words; empty for a regular file.
std::string KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return "";
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a named pipe (FIFO)";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    return "no regular file";
}

}  // namespace

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Opened without waiting and judged by what was opened, so a pipe or a device put in the file's place,
// even between a look and the read, never blocks the compiler.
bool ReadFile(const std::string& path, Bytes& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bytes.clear();
    if (ok)
        bytes.reserve(std::size_t(st.st_size));
    unsigned char chunk[65536];
    while (ok) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    close(fd);
    return ok;
}

bool Present(const std::string& path, Report& report)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        report.Error(path, "is missing; the issue needs it");
        return false;
    }
    const std::string kind = KindOf(st.st_mode);
    if (kind == "a directory") {
        report.Error(path, "is a directory; the issue needs a file here");
        return false;
    }
    if (!kind.empty()) {
        report.Error(path, "is " + kind + ", not a regular file; the issue reads only regular files");
        return false;
    }
    return true;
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
