// shell/frame.h -- the two frame buffers and the frame-wide drawing operations
#pragma once
#include <cstdint>

#include "platform/platform.h"

using Pixel = std::uint32_t;  // 0x00RRGGBB; the top byte means nothing

constexpr int ScreenWidth = FrameWidth;
constexpr int ScreenHeight = FrameHeight;
constexpr int FramePixels = ScreenWidth * ScreenHeight;

extern Pixel (&WorkBuffer)[FramePixels];  // pixel (x, y) at x + 800 * y
// Before the window opens: the buffer on large pages where the system has them.
void PrepareWorkBuffer();

void CopyBackground();
void ClearWorkBuffer();

// Columns x..x+w and rows y..y+h inclusive, weight alpha/256 (0..127), no clipping.
void BlendRect(int x, int y, int w, int h, int alpha, int red, int green, int blue);
