// intro/intro_font.h -- the 16 x 16 intro font and its text drawing
#pragma once
#include <cstdint>
#include <string_view>
#include "shell/frame.h"

constexpr int IntroFontWidth = 1024;
constexpr int IntroFontHeight = 16;
constexpr int IntroScrollerRow = 482;  // glyphs drawn on this row show only through the scroller's window

extern const std::uint8_t (&IntroFont)[IntroFontWidth * IntroFontHeight];
extern const Pixel (&IntroFontPalette)[256];

void DecodeIntroFont();
void BuildIntroGlyphInk();  // again after IntroFont or IntroFontPalette were changed by hand
void DrawIntroGlyph(int x, int y, int glyph, int lastRow, Pixel colour);
void DrawIntroText(std::string_view text, int x, int y, int lastRow, Pixel colour);
