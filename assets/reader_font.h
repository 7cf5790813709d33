// assets/reader_font.h -- the 9 x 12 reader font, its tints and text drawing
#pragma once
#include <cstdint>
#include <string_view>
#include "content/language.h"
#include "shell/frame.h"

constexpr int ReaderFontWidth = 2048;
constexpr int ReaderFontHeight = 12;

extern const std::uint8_t (&ReaderFont)[ReaderFontWidth * ReaderFontHeight];
extern const Pixel (&TintTable)[256][ColourCodeCount + 1];  // [entry][colour code], code 0 unused

Pixel TintPixel(int red, int green, int blue, int colourCode);  // one palette colour under one code
void BuildTintTable();
void DrawReaderText(int x, int y, std::string_view text, int clipLeft, int clipRight, int clipTop,
                    int clipBottom, int colourCode);
void DrawReaderGlyph(int x, int y, int sheetColumn, int clipLeft, int clipRight, int clipTop, int clipBottom,
                     int colourCode);
