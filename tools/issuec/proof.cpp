// tools/issuec/proof.cpp -- playing a tune where a fault in its player cannot take the compiler along,
// and remembering which tunes have been proven
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tools/issuec/issuec.h"

namespace {

// Runs a tune's measurement in a forked child and turns the way it ends into a ProofOutcome, with
// a folder of proven tunes to spare repeated work. PlayApart looks in the cache, then forks, and
// the child sends one int back through a pipe. The parent waits for a limited time, kills a child
// that gave no answer, and reaps it. A played tune is not cached here: the caller judges the swing
// and then calls RememberProven with the same key and bytes. Mode and folder are shared by both
// calls, so SetTuneProofs comes before them.
TuneProofs ProofMode = TuneProofs::Play;
// Empty means no cache, for reading as well as writing.
std::string ProofCacheDir;

// 64-bit FNV-1a over the key and then the tune, so a change to either one leads to another cache
// file.
std::uint64_t Fnv1a(const std::string& key, const Bytes& b)
{
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](unsigned char c) { h = (h ^ c) * 1099511628211ull; };
    for (const char c : key)
        mix((unsigned char)c);
    for (const unsigned char c : b)
        mix(c);
    return h;
}

std::string CachePath(const std::string& key, const Bytes& b)
{
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", (unsigned long long)Fnv1a(key, b));
    return ProofCacheDir + "/" + name + ".proven";
}

// An entry holds the proven bytes themselves, so a hash that happens to match proves nothing.
bool Cached(const std::string& key, const Bytes& b)
{
    Bytes kept;
    return !ProofCacheDir.empty() && ReadFile(CachePath(key, b), kept) && kept == b;
}

void Remember(const std::string& key, const Bytes& b)
{
    // Without this test the path would start at "/" and the entry would go to the root directory.
    if (ProofCacheDir.empty())
        return;
    // Written under a name of its own and then renamed, so another build finds either no entry or
    // a whole one. The process id keeps two builds from writing the same part file.
    const std::string path = CachePath(key, b), part = path + ".part." + std::to_string(getpid());
    std::ofstream out(part, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    out.close();
    // A cache that cannot be written only costs the next build its time.
    if (!out || std::rename(part.c_str(), path.c_str()) != 0)
        std::remove(part.c_str());
}

std::string SignalName(int sig)
{
    const char* what = strsignal(sig);
    return "signal " + std::to_string(sig) + (what ? std::string(" (") + what + ")" : "");
}

// Loops because a read may bring fewer bytes than asked. The timeout applies to each wait, not to
// the whole call. False means a timeout, an error, or a pipe closed before all bytes came.
bool ReadAll(int fd, void* to, std::size_t size, int timeoutMs)
{
    auto* p = static_cast<char*>(to);
    while (size > 0) {
        pollfd pfd{fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n, size -= std::size_t(n);
    }
    return true;
}

}  // namespace

void SetTuneProofs(TuneProofs mode, const std::string& cacheDir)
{
    ProofMode = mode;
    ProofCacheDir = cacheDir;
}

ProofOutcome PlayApart(const std::string& key, const Bytes& b, const std::function<int()>& measure,
                       int stallSeconds)
{
    // Skip answers Proven as well, so the caller cannot tell a skipped tune from a cached one.
    if (ProofMode == TuneProofs::Skip || Cached(key, b))
        return {ProofOutcome::Proven, 0, ""};
    int fds[2];
    if (pipe(fds) != 0)
        return {ProofOutcome::Failed, 0, std::string("cannot make a pipe: ") + std::strerror(errno)};
    // Output still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]), close(fds[1]);
        return {ProofOutcome::Failed, 0, std::string("cannot start a process: ") + std::strerror(errno)};
    }
    if (child == 0) {
        close(fds[0]);
        // A player's own complaints, or a sanitizer's about a library, are not the editor's business.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, 2);
        const int value = measure();
        const bool sent = write(fds[1], &value, sizeof value) == ssize_t(sizeof value);
        // _exit leaves out the exit handlers and stream buffers inherited from the parent, which
        // are the parent's to run and flush.
        _exit(sent ? 0 : 1);
    }
    // While the parent held this end open, a crashed child would not show as the end of the pipe,
    // and each crash would cost the full timeout.
    close(fds[1]);
    int value = 0;
    const bool got = ReadAll(fds[0], &value, sizeof value, stallSeconds * 1000);
    close(fds[0]);
    // The child has not been waited for yet, so its process id cannot have passed to another
    // process, even if it is already dead.
    if (!got)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Takes the value only from a child that also exited with 0. A negative value is the
    // measurement's sign that the tune did not load.
    if (got && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        if (value >= 0)
            return {ProofOutcome::Played, value, ""};
        return {ProofOutcome::Unloadable, 0, ""};
    }
    // Comes before the general signal case, which would call the kill above a crash. A child that
    // had already died of its own signal keeps that status.
    if (!got && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return {ProofOutcome::Failed, 0,
                "stalled: it was still playing after " + std::to_string(stallSeconds) + " seconds"};
    if (WIFSIGNALED(status))
        return {ProofOutcome::Failed, 0, "crashed with " + SignalName(WTERMSIG(status))};
    return {ProofOutcome::Failed, 0, "ended with status " + std::to_string(WEXITSTATUS(status))};
}

void RememberProven(const std::string& key, const Bytes& b)
{
    // In Skip mode nothing was played, so nothing may be recorded as proven.
    if (ProofMode == TuneProofs::Play)
        Remember(key, b);
}
