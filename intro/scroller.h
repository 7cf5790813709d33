// intro/scroller.h -- the intro's sine-shaded scroller: its text, its position and its restart
#pragma once
#include <string>

#include "content/issue.h"

constexpr int IntroScrollLeadingSpaces = 61;  // before the first piece, so a pass starts on an empty row

extern const std::string& IntroScrollText;  // upper case, 1-based positions
extern const int& IntroScrollPos;
extern const double& IntroScrollOffset;

void LoadIntroScrollText();                          // the intro's wording, with room for the tribute's
void RestartIntroScroller(const TextBlock& pieces);  // a new text from its first cell
void DrawIntroScroller();
