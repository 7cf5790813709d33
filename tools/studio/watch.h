// tools/studio/watch.h -- the content folder watched for changes
#pragma once
#include <string>

struct ContentChanges {
    bool any = false;
    bool generated = false;  // a ballot or a source of the page generator changed: count and write again
};

// Watches the folder and every folder in it (inotify); false when the folder cannot be watched.
bool WatchContent(const std::string& dir);
// The page generator's own sources (the hand-written pages it fills in), when the folder exists.
void WatchGeneratorSources(const std::string& dir);
// What changed since the last call, once the folder has been quiet for a moment, so that a file
// truncated and then written is taken as one change.
ContentChanges TakeContentChanges();
