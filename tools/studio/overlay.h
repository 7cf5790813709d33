// tools/studio/overlay.h -- what the studio draws over the magazine's frame
#pragma once
#include <string>
#include <vector>

// The compiler's messages while the content has errors (the last good issue runs beneath).
void DrawErrorPanel(const std::vector<std::string>& messages);
void DrawHelp();
// A line at the top for a moment: what was saved, reloaded or could not be done.
void DrawNotice(const std::string& text);
