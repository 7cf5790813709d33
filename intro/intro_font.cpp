// intro/intro_font.cpp -- the intro font and scroller (to be built)
#include "intro/intro_font.h"

std::uint8_t IntroFont[IntroFontWidth * IntroFontHeight];
Pixel IntroFontPalette[256];
int IntroScrollPos = 1;
double IntroScrollOffset = 0.0;

void DecodeIntroFont() {}
void DrawIntroGlyph(int, int, int, int, Pixel) {}
void DrawIntroText(std::string_view, int, int, int, Pixel) {}
void DrawIntroScroller() {}
