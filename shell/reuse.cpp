// shell/reuse.cpp -- the reader frame's still part (background, thumb, page) kept for the frames after it
#include "shell/reuse.h"

#include <cstring>

#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/page.h"
#include "shell/frame.h"

long long ReusedFrames = 0;

namespace {

// Everything the background, the thumb and the page are drawn from that can change while the reader
// runs; the page lines follow from the shown section.
struct StillKey {
    int topLine, subLineOffset, lineCount, shownSection;
    bool operator==(const StillKey&) const = default;
};

bool FrameReuse = true;
Pixel Composed[FramePixels];
bool ComposedValid = false;
StillKey ComposedKey{}, PreviousKey{};

StillKey KeyNow()
{
    return {TopLine, SubLineOffset, LineCount, ShownSection};
}

// The page draws only inside its area, so that is all a moved page has to take back.
void RestorePageArea()
{
    constexpr int width = ViewWidth + 1;
    for (int r = ViewTop; r <= ViewTop + ViewHeight; ++r) {
        const int at = ViewLeft + ScreenWidth * r;
        std::memcpy(WorkBuffer + at, BackgroundBuffer + at, width * sizeof(Pixel));
    }
}

}  // namespace

void ForgetComposition()
{
    ComposedValid = false;
}

void SetFrameReuse(bool on)
{
    FrameReuse = on;
    ComposedValid = false;
}

void ComposeReaderBase()
{
    const StillKey before = KeyNow();
    const bool reused = FrameReuse && ComposedValid && PageTransition == PageIdle && before == ComposedKey;
    if (reused) {
        ++ReusedFrames;
        std::memcpy(WorkBuffer, Composed, sizeof Composed);
    } else {
        CopyBackground();
        DrawScrollThumb();
    }
    HandleScrollKeys();
    const StillKey after = KeyNow();
    if (reused && after == ComposedKey) {
        PreviousKey = after;
        return;
    }
    if (reused)
        RestorePageArea();  // the thumb stays: it shows the position from before the keys
    RenderPage(TopLine);
    // Kept once the page has stood for two frames, so a scrolling page pays no extra copy; a rainbow
    // heading changes every frame and a page change draws over the page.
    if (FrameReuse && PageTransition == PageIdle && !PageShowsRainbow && after == before &&
        after == PreviousKey) {
        std::memcpy(Composed, WorkBuffer, sizeof Composed);
        ComposedKey = after;
        ComposedValid = true;
    }
    PreviousKey = after;
}
