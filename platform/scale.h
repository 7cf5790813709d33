// platform/scale.h -- the frame scaled into a window: placement, sharp scaling and pointer mapping
#pragma once
#include <cstdint>

#include "platform/front.h"

// Where the frame lies in a target: aspect kept, centred, black around it.
struct FrameRect {
    int x, y, w, h;
};
FrameRect FitFrame(int targetWidth, int targetHeight);

// The largest whole factor that fits w x h, nearest-neighbour, then linear filtering for the rest;
// PrepareScale builds the tables once per size (w and h from 1 to MaxScaledSide).
constexpr int MaxScaledSide = 8192;
void PrepareScale(int w, int h);
// AVX2 where the processor has it (the default), or SSE2 only; the result is the same.
void UseWideVectors(bool wide);
// Writes the prepared w x h picture of an 800 x 600 frame, rows pitch pixels apart.
void ScaleFrame(const std::uint32_t* frame, std::uint32_t* out, int pitch);
// The rows of the prepared picture that show any of the frame's rows in the band (count 0: none), and
// only such rows of the picture written, out pointing at the first of them.
RowBand ScaledRows(RowBand frameRows);
void ScaleFrameRows(const std::uint32_t* frame, std::uint32_t* out, int pitch, RowBand rows);

// The frame pixel a target pixel shows; outside the rectangle, the nearest edge pixel.
void MapToFrame(const FrameRect& r, int x, int y, int* fx, int* fy);
