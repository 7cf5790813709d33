// tools/studio/live.h -- the issue the studio runs, compiled from the content folder while it runs
#pragma once
#include <string>
#include <vector>

// What a compile found wrong (the compiler's messages, file:line: what), empty when the issue went in.
struct LiveResult {
    bool swapped = false;
    std::vector<std::string> messages;
    bool tuneChanged[5] = {};  // 1..4
    bool introTuneChanged = false;
};

// Compiles the content folder; when it has no errors, binds the engine's view of the issue to it.
// The first call must come before start-up; later ones between two frames, followed by ApplyLiveIssue.
LiveResult CompileLiveIssue(const std::string& contentDir);
// The engine's tables built again from the issue just bound, keeping the section, the line at the top of
// the page where it still exists, and the tunes that did not change.
void ApplyLiveIssue(const LiveResult& result, bool inIntro);
