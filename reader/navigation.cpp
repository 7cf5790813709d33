// reader/navigation.cpp -- scrolling by keys, the scrollbar thumb and the blinds of a page change
#include "reader/navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "reader/content.h"
#include "shell/frame.h"

int TopLine = 1;
int SubLineOffset = 1;
int CurrentSection = 1;
int PageTransition = PageIdle;
int PageCover = 0;
int ScrollerSpeed = -1;
int ScrollerKeyLatch = 0;

namespace {

constexpr int ThumbLeft = 765, ThumbTop = 126, ThumbWidth = 13, ThumbHeight = 30;

bool Pressed(Key key)
{
    return QueryKey(key) != 0;
}

void BlackRow(int r)
{
    if (r < 0 || r >= ScreenHeight)
        return;
    Pixel* d = WorkBuffer + ViewLeft + ScreenWidth * r;
    std::fill(d, d + ViewWidth + 1, Pixel(0));
}

}  // namespace

int ThumbOffset()
{
    if (LineCount <= VisibleLines)
        return 0;
    const double step = double(ViewHeight + 8) / double(LineCount - VisibleLines);
    const double offset = std::nearbyint(step * TopLine);
    // Only a position outside the page could go this far; keep the conversion defined.
    return int(std::clamp(offset, -1e9, 1e9));
}

void HandleScrollKeys()
{
    // Conditions are tested in this order and stop early, so a key is queried only when its
    // turn comes; the pressed-since bit makes the number of queries matter.
    if (PageTransition == PageIdle && Pressed(Key::Up)) {
        if (TopLine > 0)
            SubLineOffset += 3;
        if (SubLineOffset > 12) {
            SubLineOffset -= 12;
            if (TopLine > 0)
                TopLine -= 1;
        }
    }
    if (PageTransition == PageIdle && Pressed(Key::Down)) {
        if (TopLine < LineCount - VisibleLines)
            SubLineOffset -= 3;
        if (SubLineOffset < -12) {
            SubLineOffset += 12;
            TopLine += 1;
        }
    }
    if (ScrollerKeyLatch == 1 && !Pressed(Key::Left))
        ScrollerKeyLatch = 0;
    if (ScrollerKeyLatch == 2 && !Pressed(Key::Right))
        ScrollerKeyLatch = 0;
    if (Pressed(Key::Left) && ScrollerKeyLatch != 1) {
        ScrollerSpeed = std::max(ScrollerSpeed - 1, -5);
        ScrollerKeyLatch = 1;
    }
    if (Pressed(Key::Right) && ScrollerKeyLatch != 2) {
        ScrollerSpeed = std::min(ScrollerSpeed + 1, 5);
        ScrollerKeyLatch = 2;
    }
}

void DrawScrollThumb()
{
    if (LineCount <= VisibleLines)
        return;
    const int y = ThumbTop + ThumbOffset();
    // The blend does not clip: a thumb that would leave the frame is not drawn.
    if (y < 0 || y + ThumbHeight >= ScreenHeight)
        return;
    BlendRect(ThumbLeft, y, ThumbWidth, ThumbHeight, 70, 250, 100, 100);
}

void StepPageTransition()
{
    // Every other row from each edge inwards; the two sets interleave. Stopping at the bottom
    // row keeps both sets inside the area whatever the depth says.
    const long long last = (long long)ViewTop + PageCover;
    for (int r1 = ViewTop, r2 = ViewTop + ViewHeight + 1; r1 <= last && r1 <= ViewTop + ViewHeight + 1;
         r1 += 2, r2 -= 2) {
        BlackRow(r1);
        BlackRow(r2);
    }
    if (PageTransition == PageOpening) {
        PageCover -= 8;
        if (PageCover <= 0)
            PageTransition = PageIdle;
    }
    if (PageTransition == PageClosing) {
        PageCover += 8;
        if (PageCover > ViewHeight) {
            PageTransition = PageOpening;
            PageCover = ViewHeight;
            SelectSection(CurrentSection);
            ShownSection = CurrentSection;
        }
    }
}
