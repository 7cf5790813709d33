// platform/front.cpp -- the frame a window shows and the bands of rows a new frame changes
#include "platform/front.h"

#include <cstring>

#include "platform/large_pages.h"

namespace {

OnLargePages<std::uint32_t, FrameWidth * FrameHeight> ShownStorage;
std::uint32_t (&Shown)[FrameWidth * FrameHeight] = ShownStorage.items;
bool ShownKnown = false;
bool ShownPrepared = false;

constexpr std::size_t RowBytes = FrameWidth * sizeof(std::uint32_t);

}  // namespace

void ForgetShownFrame()
{
    ShownKnown = false;
}

int TakeChangedRows(const std::uint32_t* frame, RowBand* bands)
{
    if (!ShownPrepared) {
        PreferLargePages(ShownStorage);
        ShownPrepared = true;
    }
    if (!ShownKnown) {
        std::memcpy(Shown, frame, sizeof Shown);
        ShownKnown = true;
        bands[0] = {0, FrameHeight};
        return 1;
    }
    int n = 0;
    for (int y = 0; y < FrameHeight; ++y) {
        const std::uint32_t* row = frame + FrameWidth * y;
        std::uint32_t* shown = Shown + FrameWidth * y;
        if (!RowsDiffer(row, shown))
            continue;
        std::memcpy(shown, row, RowBytes);
        if (n > 0 && bands[n - 1].first + bands[n - 1].count == y)
            ++bands[n - 1].count;
        else
            bands[n++] = {y, 1};
    }
    return n;
}
