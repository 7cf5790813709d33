// reader/navigation.cpp -- scrolling, the thumb and the page change (to be built)
#include "reader/navigation.h"

int TopLine = 1;
int SubLineOffset = 1;
int CurrentSection = 1;
int PageTransition = PageIdle;
int PageCover = 0;
int ScrollerSpeed = -1;
int ScrollerKeyLatch = 0;

int ThumbOffset() { return 0; }
void HandleScrollKeys() {}
void DrawScrollThumb() {}
void StepPageTransition() {}
