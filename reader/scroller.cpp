// reader/scroller.cpp -- the bottom scroller (to be built)
#include "reader/scroller.h"

int ScrollerPos = 0;
int ScrollerOffset = 0;
int ScrollerColour = 1;
int ScrollerNextColour = 1;

void UpdateBottomScroller() {}
void DrawScrollerText(int, int, std::string_view, int, int, int, int) {}
