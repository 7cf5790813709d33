// reader/navigation.h -- the page area, the scroll position and the page change, with the operations
// the keys and the mouse move them by
#pragma once

constexpr int ViewLeft = 24;
constexpr int ViewTop = 169;
constexpr int ViewWidth = 728;
constexpr int ViewHeight = 386;
constexpr int LinePitch = 12;
constexpr int VisibleLines = 33;
// What a page key moves: the lines the area shows whole, so the line cut at the bottom comes to the
// top and none is skipped.
constexpr int PageStep = VisibleLines - 1;
// A page key held acts again after this many frames, then every PageKeyEvery frames.
constexpr int PageKeyDelay = 30;
constexpr int PageKeyEvery = 4;

// The scrollbar thumb: ThumbTop + ThumbOffset() places it, over ThumbTravel rows for the whole page.
constexpr int ThumbLeft = 765;
constexpr int ThumbTop = 126;
constexpr int ThumbWidth = 13;
constexpr int ThumbHeight = 30;
constexpr int ThumbTravel = ViewHeight + 8;
// The strip the thumb runs in, exclusive on all four sides.
constexpr int StripLeft = ThumbLeft, StripRight = ThumbLeft + ThumbWidth;
constexpr int StripTop = ThumbTop, StripBottom = ViewHeight + 156;

// PageTransition
constexpr int PageIdle = 0;
constexpr int PageClosing = 1;
constexpr int PageOpening = 2;

extern const int& TopLine;
extern const int& SubLineOffset;  // -12..12, positive moves the text down
extern const int& CurrentSection;
extern const int& ShownSection;  // the section whose page is in PageLines
extern const int& PageTransition;
extern const int& PageCover;         // 0..ViewHeight
extern const int& ScrollerSpeed;     // -5..5
extern const int& ScrollerKeyLatch;  // 0 none, 1 Left, 2 Right
extern const int& PageKeyFrames;     // frames the page keys have been held since one was last pressed

bool PageScrolls();  // the shown page is longer than the area
int LastTopLine();   // the lowest TopLine of a page that scrolls
int ThumbOffset();   // rows below ThumbTop of the thumb for the current TopLine; page must scroll

// Moving the text; every one keeps TopLine within 0..LastTopLine().
void ScrollByPixels(int pixels);      // one step of a key or an arrow: +3 towards the top, -3 towards the end
void ScrollByLines(long long lines);  // negative towards the top; SubLineOffset stays
void DragByLines(long long lines);    // as ScrollByLines, but stopping at an end squares the text (offset 0)
void SetTopLine(long long line);      // the text square on that line (offset 0)
void HoldShortPage();                 // a page that cannot scroll stays at line 0, offset 0

void StartPageChange(int section);  // only when idle and section is not CurrentSection
void ShowSection(int n);            // its page in PageLines and on show, from line 1, offset 1
void OpenOnSection(int n);          // before the first reader frame: n chosen and shown, no page change

void HandleScrollKeys();
void DrawScrollThumb();
void StepPageTransition();
