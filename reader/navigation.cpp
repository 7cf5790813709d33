// reader/navigation.cpp -- the scroll position and its operations, the keys, the scrollbar thumb and the
// blinds of a page change
#include "reader/navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "reader/content.h"
#include "shell/frame.h"

namespace Owned {
int TopLine = 1;
int SubLineOffset = 1;
int CurrentSection = 1;
int ShownSection = 1;
int PageTransition = PageIdle;
int PageCover = 0;
int ScrollerSpeed = -1;
int ScrollerKeyLatch = 0;
int PageKeyFrames = 0;
}  // namespace Owned
const int& TopLine = Owned::TopLine;
const int& SubLineOffset = Owned::SubLineOffset;
const int& CurrentSection = Owned::CurrentSection;
const int& ShownSection = Owned::ShownSection;
const int& PageTransition = Owned::PageTransition;
const int& PageCover = Owned::PageCover;
const int& ScrollerSpeed = Owned::ScrollerSpeed;
const int& ScrollerKeyLatch = Owned::ScrollerKeyLatch;
const int& PageKeyFrames = Owned::PageKeyFrames;

namespace {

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

// Page Up, Page Down, Space (Shift+Space up), Home and End. They are queried in every frame, so a
// press made during a page change is spent there and moves nothing afterwards.
void HandlePageKeys()
{
    const int up = QueryKey(Key::PageUp), down = QueryKey(Key::PageDown), space = QueryKey(Key::Space);
    const int home = QueryKey(Key::Home), end = QueryKey(Key::End);
    const bool shift = (QueryKey(Key::Shift) & KeyDown) != 0;
    const int all = up | down | space | home | end;
    const bool fresh = (all & KeyPressed) != 0;
    if (fresh || (all & KeyDown) == 0) {
        Owned::PageKeyFrames = 0;
    } else if (++Owned::PageKeyFrames == PageKeyDelay + PageKeyEvery) {
        Owned::PageKeyFrames = PageKeyDelay;
    }
    // A press acts at once with the keys just pressed; a repeat with the keys held.
    const bool repeat = !fresh && PageKeyFrames == PageKeyDelay;
    if ((!fresh && !repeat) || PageTransition != PageIdle || !PageScrolls())
        return;
    const int acting = fresh ? KeyPressed : KeyDown;
    const bool spaceActs = (space & acting) != 0;
    if ((up & acting) != 0 || (spaceActs && shift))
        DragByLines(-PageStep);
    if ((down & acting) != 0 || (spaceActs && !shift))
        DragByLines(PageStep);
    if ((home & acting) != 0)
        SetTopLine(0);
    if ((end & acting) != 0)
        SetTopLine(LastTopLine());
}

int ClampTopLine(long long line)
{
    if (line < 0)
        return 0;
    if (line > LastTopLine())
        return LastTopLine();
    return int(line);
}

}  // namespace

bool PageScrolls()
{
    return LineCount > VisibleLines;
}

int LastTopLine()
{
    return LineCount - VisibleLines;
}

int ThumbOffset()
{
    if (!PageScrolls())
        return 0;
    const double step = double(ThumbTravel) / double(LastTopLine());
    const double offset = std::nearbyint(step * TopLine);
    // Only a position outside the page could go this far; keep the conversion defined.
    return int(std::clamp(offset, -1e9, 1e9));
}

void ScrollByPixels(int pixels)
{
    if (pixels > 0) {
        if (TopLine > 0)
            Owned::SubLineOffset += pixels;
        if (SubLineOffset > LinePitch) {
            Owned::SubLineOffset -= LinePitch;
            if (TopLine > 0)
                Owned::TopLine -= 1;
        }
    } else {
        if (TopLine < LastTopLine())
            Owned::SubLineOffset += pixels;
        if (SubLineOffset < -LinePitch) {
            Owned::SubLineOffset += LinePitch;
            if (TopLine < LastTopLine())
                Owned::TopLine += 1;
        }
    }
}

void ScrollByLines(long long lines)
{
    Owned::TopLine = ClampTopLine(Owned::TopLine + lines);
}

void DragByLines(long long lines)
{
    const long long line = TopLine + lines;
    if (line < 0 || line > LastTopLine())
        Owned::SubLineOffset = 0;
    Owned::TopLine = ClampTopLine(line);
}

void SetTopLine(long long line)
{
    Owned::SubLineOffset = 0;
    Owned::TopLine = ClampTopLine(line);
}

void HoldShortPage()
{
    if (PageScrolls())
        return;
    Owned::TopLine = 0;
    Owned::SubLineOffset = 0;
}

void StartPageChange(int section)
{
    if (PageTransition != PageIdle || section == CurrentSection)
        return;
    Owned::CurrentSection = section;
    Owned::PageTransition = PageClosing;
    Owned::PageCover = 1;
}

void OpenOnSection(int n)
{
    Owned::CurrentSection = n;
    ShowSection(n);
}

void ShowSection(int n)
{
    SelectSection(n);
    Owned::ShownSection = n;
    Owned::TopLine = 1;
    Owned::SubLineOffset = 1;
}

void HandleScrollKeys()
{
    // Conditions are tested in this order and stop early, so a key is queried only when its
    // turn comes; the pressed-since bit makes the number of queries matter.
    if (PageTransition == PageIdle && Pressed(Key::Up))
        ScrollByPixels(3);
    if (PageTransition == PageIdle && Pressed(Key::Down))
        ScrollByPixels(-3);
    HandlePageKeys();
    if (ScrollerKeyLatch == 1 && !Pressed(Key::Left))
        Owned::ScrollerKeyLatch = 0;
    if (ScrollerKeyLatch == 2 && !Pressed(Key::Right))
        Owned::ScrollerKeyLatch = 0;
    if (Pressed(Key::Left) && ScrollerKeyLatch != 1) {
        Owned::ScrollerSpeed = std::max(Owned::ScrollerSpeed - 1, -5);
        Owned::ScrollerKeyLatch = 1;
    }
    if (Pressed(Key::Right) && ScrollerKeyLatch != 2) {
        Owned::ScrollerSpeed = std::min(Owned::ScrollerSpeed + 1, 5);
        Owned::ScrollerKeyLatch = 2;
    }
}

void DrawScrollThumb()
{
    if (!PageScrolls())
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
        Owned::PageCover -= 8;
        if (PageCover <= 0)
            Owned::PageTransition = PageIdle;
    }
    if (PageTransition == PageClosing) {
        Owned::PageCover += 8;
        if (PageCover > ViewHeight) {
            Owned::PageTransition = PageOpening;
            Owned::PageCover = ViewHeight;
            ShowSection(CurrentSection);
        }
    }
}
