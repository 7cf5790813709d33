// tools/studio/watch.cpp -- the content folder watched with inotify, changes taken once it is quiet
#include "tools/studio/watch.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <map>

namespace {

// Long enough for an editor's save (truncate, write, rename), short against the time to the screen.
constexpr double QuietSeconds = 0.025;
constexpr unsigned Events = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                            IN_ATTRIB | IN_DELETE_SELF;

int Inotify = -1;
struct Folder {
    bool generator;        // under the generator's sources, not the content folder
    std::string relative;  // to its root
};
// An event carries only its watch descriptor and a bare name, so this map supplies the path.
// Watching the same folder twice yields the same descriptor and overwrites its entry.
std::map<int, Folder> Folders;  // by watch descriptor
std::string Roots[2];           // the content folder, the generator's sources
ContentChanges Pending;
double LastEvent = 0;

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Adds the watch before listing the folder, so a subfolder made meanwhile is either listed or
// reported as an event. A folder that cannot be watched is skipped with everything in it.
void WatchFolder(bool generator, const std::string& relative)
{
    const std::string& root = Roots[generator];
    const std::string path = relative.empty() ? root : root + "/" + relative;
    const int wd = inotify_add_watch(Inotify, path.c_str(), Events);
    if (wd < 0)
        return;
    Folders[wd] = {generator, relative};
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            struct stat st;
            if (name != "." && name != ".." && stat((path + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                WatchFolder(generator, relative.empty() ? name : relative + "/" + name);
        }
        closedir(d);
    }
}

}  // namespace

bool WatchContent(const std::string& dir)
{
    Roots[0] = dir;
    Inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Inotify < 0)
        return false;
    WatchFolder(false, "");
    return !Folders.empty();
}

// Call after WatchContent, which opens the inotify descriptor these watches are added to.
void WatchGeneratorSources(const std::string& dir)
{
    Roots[1] = dir;
    WatchFolder(true, "");
}

ContentChanges TakeContentChanges()
{
    alignas(inotify_event) char buf[16384];
    for (;;) {
        const ssize_t n = read(Inotify, buf, sizeof buf);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            // Step on before any continue below; len counts the padding after the name.
            at += ssize_t(sizeof(inotify_event) + e->len);
            const auto folder = Folders.find(e->wd);
            if (folder == Folders.end())
                continue;
            const std::string name = e->len > 0 ? std::string(e->name) : std::string();
            const Folder where = folder->second;
            const std::string relative = where.relative.empty() ? name : where.relative + "/" + name;
            // A folder can arrive with subfolders already in it, which raise no events of their
            // own, so the whole tree is walked.
            if ((e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO)))
                WatchFolder(where.generator, relative);
            // The kernel has dropped this watch, so its descriptor must no longer lead to a path.
            if (e->mask & IN_IGNORED) {
                Folders.erase(folder);
                continue;
            }
            // Editors' own files (swap files, backups) are no content.
            if (!name.empty() && (name[0] == '.' || name.back() == '~'))
                continue;
            Pending.any = true;
            // Searching from position 0 makes this a prefix test: "ballots/a" matches,
            // "pages/ballots" does not.
            if (where.generator || relative.rfind("ballots", 0) == 0)
                Pending.generated = true;
            // Stamped when read, not when it happened: events read at 10.000 s are held back from
            // a call at 10.016 and taken by one at 10.033.
            LastEvent = Now();
        }
    }
    if (!Pending.any || Now() - LastEvent < QuietSeconds)
        return {};
    // Flags gather over several calls until quiet, then are cleared so that they are reported
    // once.
    const ContentChanges taken = Pending;
    Pending = {};
    return taken;
}
