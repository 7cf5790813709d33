// platform/front.h -- what a window shows, kept as the prints of its rows, and the rows a new frame
// changes
#pragma once
#include <cstdint>

#include "platform/platform.h"

// Frame rows first .. first + count - 1.
struct RowBand {
    int first, count;
};
constexpr int MaxRowBands = (FrameHeight + 1) / 2;  // every other row changed

// A row's print: 512 bits taken from all its pixels and their places. Rows with the same print are
// taken to be the same; for two different rows that happens about once in 2^64 tries, and what it
// would cost is one row left as it was until it changes again. Reading a print instead of a row of the
// frame shown halves what the comparison reads, and no second frame is kept.
constexpr int RowPrintLanes = 8;
struct RowPrint {
    std::uint64_t lane[RowPrintLanes];
};
void PrintRow(const std::uint32_t* row, RowPrint* print);
bool SamePrint(const RowPrint& a, const RowPrint& b);

// Compares the print of each row of the frame with the print of the row shown, keeps the new prints,
// and writes the bands of rows that differ, top first; returns how many (0: the window shows this
// frame already).
int TakeChangedRows(const std::uint32_t* frame, RowBand* bands);
// What the window shows is no longer known (a new surface, an expose, another mode): the next
// TakeChangedRows gives every row as one band.
void ForgetShownFrame();
