// assets/images.h -- the background picture and the intro logos, converted at start-up
#pragma once
#include <cstdint>
#include "shell/frame.h"

constexpr int LogoWidth = 800;
constexpr int LogoRows = 130;  // rows 0..64 logo 1, 65..129 logo 2

extern const Pixel (&BackgroundBuffer)[FramePixels];  // written once by DecodeBackground
extern const std::uint8_t (&LogoIndices)[LogoWidth * LogoRows];
extern const Pixel (&LogoPalette)[256];

Pixel PaletteEntryPixel(const unsigned char* paletteBlock, int entry);
// Any 800 x 600 bottom-up 24-bit picture with its pixels at byte 54, into an 800 x 600 frame.
void DecodePicture(const unsigned char* picture, Pixel* frame);
// Before the window opens: the buffer on large pages where the system has them.
void PrepareBackgroundBuffer();
void DecodeBackground();
void DecodeIntroLogo();
