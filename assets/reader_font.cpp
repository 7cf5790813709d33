// assets/reader_font.cpp -- the reader font's tints and text drawing (to be built)
#include "assets/reader_font.h"

std::uint8_t ReaderFont[ReaderFontWidth * ReaderFontHeight];
Pixel TintTable[256][ColourCodeCount + 1];

int ScaleComponent(int value, double) { return value; }
void BuildTintTable() {}
void DrawReaderText(int, int, std::string_view, int, int, int, int, int) {}
void DrawReaderGlyph(int, int, int, int, int, int, int, int) {}
