// reader/pointer.cpp -- buttons, highlights and the pointer (to be built)
#include "reader/pointer.h"

Button ButtonTable[ButtonCount + 1];
Pixel PointerIcons[IconCount + 1][IconSize * IconSize];
int PointerMode = 0;
Point PointerAnchor = {0, 0};
int ScrollbarDrag = 0;
int ScrollbarGlow = 0;
int WheelPrevious = 0;

void ClearButtonTable() {}
void LoadPointerData(const int*, int) {}
void DrawHighlights() {}
void PointerPass() {}
void DrawPointerIcon(int, int) {}
void DrawDragMarker(int, int) {}
