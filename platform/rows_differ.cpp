// platform/rows_differ.cpp -- two frame rows compared with the C library's memcmp, which is vectorised
// for the processor it runs on
#include <cstring>

#include "platform/front.h"

bool RowsDiffer(const std::uint32_t* a, const std::uint32_t* b)
{
    return std::memcmp(a, b, FrameWidth * sizeof *a) != 0;
}
