// reader/scroller.h -- the colour-coded scroller along the bottom of the reader
#pragma once
#include <string_view>

extern const int& ScrollerPos;
extern const int& ScrollerOffset;
extern const int& ScrollerColour;
extern const int& ScrollerNextColour;

void UpdateBottomScroller();
void DrawScrollerText(int x, int y, std::string_view text, int clipLeft, int clipRight, int clipTop,
                      int clipBottom);
