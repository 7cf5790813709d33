// platform/front.h -- the frame a window shows, kept as a display keeps its front buffer, and the rows a
// new frame changes
#pragma once
#include <cstdint>

#include "platform/platform.h"

// Frame rows first .. first + count - 1.
struct RowBand {
    int first, count;
};
constexpr int MaxRowBands = (FrameHeight + 1) / 2;  // every other row changed

// Whether two frame rows differ: platform/rows_differ.cpp on the desktop, a vector loop of its own in
// the browser, where the library's memcmp is slow.
bool RowsDiffer(const std::uint32_t* a, const std::uint32_t* b);

// Compares each row of the frame with the frame shown, keeps the new rows as shown, and writes the
// bands of rows that differ, top first; returns how many (0: the window shows this frame already).
int TakeChangedRows(const std::uint32_t* frame, RowBand* bands);
// What the window shows is no longer known (a new surface, an expose, another mode): the next
// TakeChangedRows gives every row as one band.
void ForgetShownFrame();
