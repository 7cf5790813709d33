// reader/pointer.h -- buttons, highlights, mouse scrolling and the pointer icons
#pragma once
#include "shell/frame.h"

constexpr int ButtonCount = 21;
constexpr int IconCount = 5;
constexpr int IconSize = 16;
constexpr int PointerDataCount = IconCount * IconSize * IconSize + ButtonCount * 7;
static_assert(PointerDataCount == 1427);

struct Button {
    int X, Y, Width, Height;
    int Glow;
    int Red, Green, Blue;
    int Hovered;
};

struct Point {
    int x, y;
};

extern const Button (&ButtonTable)[ButtonCount + 1];
extern const Pixel (&PointerIcons)[IconCount + 1][IconSize * IconSize];
// PointerMode
constexpr int PointerFree = 0;
constexpr int PointerOverText = 1;     // over the text of a page that scrolls
constexpr int PointerOverControl = 2;  // over a button or the scrollbar strip, or dragging the scrollbar
constexpr int PointerDraggingPage = 3;

extern const int& PointerMode;
extern const Point& PointerAnchor;
extern const int& ScrollbarDrag;
extern const int& ScrollbarGlow;
extern const int& WheelPrevious;

void ClearButtonTable();
void LoadPointerData(const int* values, int count);
void LoadIssuePointerData();  // the icons and the button table the issue carries
void TakeWheelReference();    // the window's wheel counter as the first WheelPrevious
void DrawHighlights();
void PointerPass();
void DrawPointerIcon(int x, int y);
void DrawDragMarker(int x, int y);
