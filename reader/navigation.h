// reader/navigation.h -- the page area, the scroll position and the page change
#pragma once

constexpr int ViewLeft = 24;
constexpr int ViewTop = 169;
constexpr int ViewWidth = 728;
constexpr int ViewHeight = 386;
constexpr int LinePitch = 12;
constexpr int VisibleLines = 33;

enum PageTransitionState { PageIdle = 0, PageClosing = 1, PageOpening = 2 };

extern int TopLine;
extern int SubLineOffset;  // -12..12, positive moves the text down
extern int CurrentSection;
extern int PageTransition;
extern int PageCover;      // 0..ViewHeight
extern int ScrollerSpeed;  // -5..5
extern int ScrollerKeyLatch;  // 0 none, 1 Left, 2 Right

int ThumbOffset();  // rows below 126 of the thumb for the current TopLine; page must scroll
void HandleScrollKeys();
void DrawScrollThumb();
void StepPageTransition();
