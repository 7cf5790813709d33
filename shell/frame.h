// shell/frame.h -- the two frame buffers and the frame-wide drawing operations
#pragma once
#include <cstdint>

#include "platform/platform.h"

using Pixel = std::uint32_t;  // 0x00RRGGBB; the top byte means nothing

constexpr int ScreenWidth = FrameWidth;
constexpr int ScreenHeight = FrameHeight;
constexpr int FramePixels = ScreenWidth * ScreenHeight;

extern Pixel WorkBuffer[FramePixels];        // pixel (x, y) at x + 800 * y
extern Pixel BackgroundBuffer[FramePixels];  // written once by DecodeBackground

void CopyBackground();
void ClearWorkBuffer();

// The intro marks what it draws, row by row, so that its clear touches only those pixels: the rest
// are still black from the clear before. Columns left..right of row y, all inside the frame.
extern int DrawnLeft[ScreenHeight], DrawnRight[ScreenHeight];
inline void MarkDrawn(int y, int left, int right)
{
    if (left < DrawnLeft[y])
        DrawnLeft[y] = left;
    if (right > DrawnRight[y])
        DrawnRight[y] = right;
}
// Every pixel black again, as ClearWorkBuffer leaves them, when everything drawn since was marked.
void ClearDrawn();
// Columns x..x+w and rows y..y+h inclusive, weight alpha/256 (0..127), no clipping.
void BlendRect(int x, int y, int w, int h, int alpha, int red, int green, int blue);
