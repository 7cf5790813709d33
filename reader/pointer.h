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

extern Button ButtonTable[ButtonCount + 1];
extern Pixel PointerIcons[IconCount + 1][IconSize * IconSize];
extern int PointerMode;  // 0 free, 1 over scrollable text, 2 button or scrollbar, 3 dragging the page
extern Point PointerAnchor;
extern int ScrollbarDrag;
extern int ScrollbarGlow;
extern int WheelPrevious;

void ClearButtonTable();
void LoadPointerData(const int* values, int count);
void DrawHighlights();
void PointerPass();
void DrawPointerIcon(int x, int y);
void DrawDragMarker(int x, int y);
