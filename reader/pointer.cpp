// reader/pointer.cpp -- the button table, highlights, mouse scrolling and the pointer icons
#include "reader/pointer.h"

#include <cmath>

#include "content/issue.h"
#include "music/music.h"
#include "platform/platform.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "shell/state.h"

namespace Owned {
// Entry 0 is a spare so that entries can be numbered from 1; the loops over buttons start there.
Button ButtonTable[ButtonCount + 1];
Pixel PointerIcons[IconCount + 1][IconSize * IconSize];
int PointerMode = PointerFree;
Point PointerAnchor = {0, 0};
int ScrollbarDrag = 0;
int ScrollbarGlow = 0;
int WheelPrevious = 0;
}  // namespace Owned
// The header declares only these const references: other files read the live values, while changes
// go through the Owned names.
const Button (&ButtonTable)[ButtonCount + 1] = Owned::ButtonTable;
const Pixel (&PointerIcons)[IconCount + 1][IconSize * IconSize] = Owned::PointerIcons;
const int& PointerMode = Owned::PointerMode;
const Point& PointerAnchor = Owned::PointerAnchor;
const int& ScrollbarDrag = Owned::ScrollbarDrag;
const int& ScrollbarGlow = Owned::ScrollbarGlow;
const int& WheelPrevious = Owned::WheelPrevious;

namespace {

// Stays within the 0..127 weight that BlendRect expects.
constexpr int GlowMax = 125;
constexpr int SoundEntry = 11;
constexpr int QuitEntry = 12;
constexpr int ArrowUpEntry = 13;
constexpr int ArrowDownEntry = 14;
constexpr int FirstTabEntry = 15;  // tabs 1..4 are entries 15..18
constexpr int IconCells = IconSize * IconSize;

// Section buttons in press order: entries 1..10 for sections 1..10, then 19, 20, 21 for 11..13.
constexpr int SectionEntry[SectionCount + 1] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19, 20, 21};

constexpr Pixel IconColours[IconCount + 1][4] = {
    {0, 0, 0, 0},
    {0, 0x111122, 0x5555bb, 0x9999cc},
    {0, 0x111144, 0x8888ee, 0xeeeeff},
    {0, 0x111144, 0x8888ee, 0xeeeeff},
    {0, 0x111144, 0x8888ee, 0xeeeeff},
    {0, 0x111144, 0x8888ee, 0xeeeeff},
};

// Nearest integer, halves to even; clamped so a wild pointer cannot overflow the conversion.
int Nearest(double v)
{
    // Written as a negated test so that NaN, which fails every comparison, also ends here and
    // never reaches the integer conversion.
    if (!(v > -1e9))
        return -1000000000;
    if (v > 1e9)
        return 1000000000;
    return static_cast<int>(std::nearbyint(v));
}

bool Inside(const Button& e, int x, int y)
{
    // Both edges count, so an entry covers Width + 1 columns, the same area BlendRect fills.
    return e.X <= x && x <= e.X + e.Width && e.Y <= y && y <= e.Y + e.Height;
}

// BlendRect does not clip; a table entry off the frame (bad issue data) is skipped whole.
void BlendOnFrame(int x, int y, int w, int h, int alpha, int red, int green, int blue)
{
    // The far edge is drawn too, so x + w must itself be a valid column: on an 800-pixel row, x =
    // 790 with w = 9 passes and w = 10 does not.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w >= ScreenWidth || y + h >= ScreenHeight)
        return;
    BlendRect(x, y, w, h, alpha, red, green, blue);
}

void BlendEntry(int n, int alpha, int red, int green, int blue)
{
    const Button& e = ButtonTable[n];
    BlendOnFrame(e.X, e.Y, e.Width, e.Height, alpha, red, green, blue);
}

bool InPageText(int x, int y)
{
    return ViewLeft <= x && x <= ViewLeft + ViewWidth && ViewTop <= y && y <= ViewTop + ViewHeight;
}

bool InScrollStrip(int x, int y)
{
    return StripLeft < x && x < StripRight && StripTop < y && y < StripBottom;
}

void DrawIcon(int icon, int x, int y)
{
    const Pixel* cells = PointerIcons[icon];
    for (int r = 0; r < IconSize; ++r) {
        // Widened before adding, so a pointer position near the int limit cannot overflow. Cells
        // outside the frame are then skipped one by one, leaving a partly visible icon at the
        // edges.
        long long sy = static_cast<long long>(y) + r;
        if (sy < 1 || sy > ScreenHeight - 1)
            continue;
        for (int c = 0; c < IconSize; ++c) {
            long long sx = static_cast<long long>(x) + c;
            if (sx < 1 || sx > ScreenWidth - 1)
                continue;
            Pixel p = cells[r * IconSize + c];
            // Colour 0 is the transparent cell, so black cannot be drawn in an icon.
            if (p != 0)
                WorkBuffer[sx + ScreenWidth * sy] = p;
        }
    }
}

// Hover and glow of every entry, the glows drawn, and the page drag.
void HoverAndDrag(int px, int py, int ax, int ay, int b)
{
    // Fades by 5 here and gains 10 in PointerPass while the strip is active, a net rise of 5 per
    // pass up to GlowMax.
    Owned::ScrollbarGlow = Owned::ScrollbarGlow > 5 ? Owned::ScrollbarGlow - 5 : 0;
    for (int n = 1; n <= ButtonCount; ++n) {
        Button& e = Owned::ButtonTable[n];
        e.Hovered = 0;
        // The fade comes before the gain, so a hovered button rises by 13 per pass after its first
        // 15: 15, 28, 41. Left alone, a full glow of 125 takes 63 passes to reach 0.
        if (e.Glow > 0)
            e.Glow = e.Glow > 2 ? e.Glow - 2 : 0;
        if (Inside(e, ax, ay)) {
            e.Hovered = 1;
            e.Glow = e.Glow + 15 < GlowMax ? e.Glow + 15 : GlowMax;
            Owned::PointerMode = PointerOverControl;
        }
    }
    for (int n = 1; n <= ButtonCount; ++n) {
        const Button& e = ButtonTable[n];
        if (e.Glow > 0)
            BlendEntry(n, e.Glow, e.Red, e.Green, e.Blue);
    }
    // PointerPass has already reset the mode, so a running drag is recognised anew each pass. The
    // anchor is what gets tested, so the drag goes on when the pointer itself leaves the text.
    if (PageScrolls() && PageTransition == PageIdle && InPageText(ax, ay))
        Owned::PointerMode = PointerOverText;
    if (PointerMode == PointerOverText && b == 1) {
        Owned::PointerMode = PointerDraggingPage;
        DrawDragMarker(px, py);
        // Acts in every pass, so a longer pull scrolls faster. With the anchor at 300 and the
        // pointer at 400, -100 / 50 gives -2 and DragByLines gets 2; a pull of 25 pixels or less
        // rounds to 0.
        DragByLines(-static_cast<long long>(Nearest((double(ay) - double(py)) / 50.0)));
    }
}

void ArrowButtons(int b)
{
    if (b != 1)
        return;
    if (ButtonTable[ArrowDownEntry].Hovered == 1)
        ScrollByPixels(-3);
    if (ButtonTable[ArrowUpEntry].Hovered == 1)
        ScrollByPixels(3);
}

// Runs in every pass with the button down, not once per click, and relies on the Hovered flags
// that HoverAndDrag set.
void Presses()
{
    for (int s = 1; s <= SectionCount; ++s)
        if (ButtonTable[SectionEntry[s]].Hovered == 1)
            StartPageChange(s);
    if (ButtonTable[SoundEntry].Hovered == 1)
        ToggleSound();
    if (ButtonTable[QuitEntry].Hovered == 1)
        RequestQuit();
    // Tune t sits at entry 14 + t, so tune 1 is entry 15.
    for (int t = 1; t <= TuneCount; ++t)
        if (ButtonTable[FirstTabEntry + t - 1].Hovered == 1)
            SelectTune(t);
}

void Wheel()
{
    // Read once, so the movement used and the reference stored at the end come from the same
    // value. A counter going from 2 to 3 scrolls by -3 lines.
    int w = WheelCounter();
    if (w == WheelPrevious)
        return;
    // A short page drops wheel movement rather than keeping it for the next long page: a turn
    // made while reading a short page should not jump a later page.
    if (PageScrolls())
        ScrollByLines(-3LL * (static_cast<long long>(w) - WheelPrevious));
    Owned::WheelPrevious = w;
}

}  // namespace

void ClearButtonTable()
{
    for (Button& e : Owned::ButtonTable)
        e = Button{};
}

void LoadPointerData(const int* values, int count)
{
    // Null or short data is refused before anything is written, so the previous icons and buttons
    // stay whole.
    if (values == nullptr || count < PointerDataCount)
        return;
    int i = 0;
    for (int icon = 1; icon <= IconCount; ++icon) {
        for (int c = 0; c < IconCells; ++c) {
            int v = values[i++];
            // A cell value outside 0..3 becomes transparent instead of indexing past the colour
            // row.
            Owned::PointerIcons[icon][c] = v >= 0 && v <= 3 ? IconColours[icon][v] : 0;
        }
    }
    for (int n = 1; n <= ButtonCount; ++n) {
        // The button records follow the 1280 icon cells, seven values each, so button n starts at
        // index 1280 + 7 * (n - 1).
        Button& e = Owned::ButtonTable[n];
        e.X = values[i++];
        e.Y = values[i++];
        e.Width = values[i++];
        e.Height = values[i++];
        e.Red = values[i++];
        e.Green = values[i++];
        e.Blue = values[i++];
        // Every button starts fully lit and fades over the first passes.
        e.Glow = GlowMax;
        e.Hovered = 0;
    }
}

void LoadIssuePointerData()
{
    LoadPointerData(IssuePointerData, IssuePointerDataCount);
}

// StartUp calls this after setting the counter, so the first Wheel call sees no movement.
void TakeWheelReference()
{
    Owned::WheelPrevious = WheelCounter();
}

// The reader frame calls this before PointerPass, so hover glows blend over these highlights.
void DrawHighlights()
{
    for (int s = 1; s <= 10; ++s)
        if (CurrentSection == s)
            BlendEntry(s, 100, 120, 40, 40);
    if (SoundMuted == 1)
        BlendEntry(SoundEntry, 100, 190, 60, 60);
    for (int s = 11; s <= SectionCount; ++s)
        if (CurrentSection == s)
            BlendEntry(SectionEntry[s], 100, 190, 60, 60);
    for (int t = 1; t <= TuneCount; ++t)
        if (TuneIndex == t)
            BlendEntry(FirstTabEntry + t - 1, 100, 170, 60, 60);
}

void PointerPass()
{
    int px = PointerX();
    int py = PointerY();
    int b = LeftButton();

    // A page drag keeps the anchor where it began for as long as the button stays down.
    if (!(PointerMode == PointerDraggingPage && b == 1))
        Owned::PointerAnchor = {px, py};
    int ax = PointerAnchor.x;
    int ay = PointerAnchor.y;
    // Reset only after the anchor test above, which needs the mode of the previous pass.
    Owned::PointerMode = PointerFree;

    // While the scrollbar is dragged nothing hovers, glows or drags the page.
    if (ScrollbarDrag == 0)
        HoverAndDrag(px, py, ax, ay, b);

    // Comes after the hover step, so hovering resumes one pass after the release.
    if (b == 0)
        Owned::ScrollbarDrag = 0;

    // Once begun, a scrollbar drag continues outside the strip until the button is released.
    if ((PageScrolls() && PageTransition == PageIdle && InScrollStrip(ax, ay)) || ScrollbarDrag == 1) {
        Owned::ScrollbarGlow = Owned::ScrollbarGlow + 10 < GlowMax ? Owned::ScrollbarGlow + 10 : GlowMax;
        Owned::PointerMode = PointerOverControl;
        if (b == 1) {
            Owned::ScrollbarDrag = 1;
            const double rows = double(ay) - double(ThumbTop);
            SetTopLine(Nearest(rows * double(LastTopLine()) / double(ThumbTravel)));
        }
    }

    // The arrows act in every pass they are held, page change or not.
    ArrowButtons(b);

    if (PageScrolls())
        BlendOnFrame(ThumbLeft, ThumbTop + ThumbOffset(), ThumbWidth, ThumbHeight, ScrollbarGlow, 200, 100,
                     100);

    // Drawn after the glows so that the pointer lies on top of them.
    DrawPointerIcon(ax, ay);

    if (b == 1)
        Presses();
    TickClickCooldown();
    Wheel();

    HoldShortPage();
}

void DrawPointerIcon(int x, int y)
{
    int icon = 1;
    // Modes and icons are numbered differently: modes 0, 1, 2, 3 use icons 1, 3, 2, 4. Icon 5 is
    // left to the drag marker.
    switch (PointerMode) {
    case PointerOverText:
        icon = 3;
        break;
    case PointerOverControl:
        icon = 2;
        break;
    case PointerDraggingPage:
        icon = 4;
        break;
    default:
        icon = 1;
        break;
    }
    DrawIcon(icon, x, y);
}

void DrawDragMarker(int x, int y)
{
    // Drawn at the live pointer while the ordinary icon stays at the anchor, showing how far the
    // drag has been pulled.
    DrawIcon(5, x, y);
}
