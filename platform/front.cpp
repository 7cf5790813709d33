// platform/front.cpp -- the prints of the rows a window shows and the bands of rows a new frame changes
#include "platform/front.h"

namespace {

RowPrint ShownPrints[FrameHeight];
bool ShownKnown = false;

}  // namespace

void ForgetShownFrame()
{
    ShownKnown = false;
}

int TakeChangedRows(const std::uint32_t* frame, RowBand* bands)
{
    int n = 0;
    for (int y = 0; y < FrameHeight; ++y) {
        RowPrint print;
        PrintRow(frame + FrameWidth * y, &print);
        if (ShownKnown && SamePrint(print, ShownPrints[y]))
            continue;
        ShownPrints[y] = print;
        if (n > 0 && bands[n - 1].first + bands[n - 1].count == y)
            ++bands[n - 1].count;
        else
            bands[n++] = {y, 1};
    }
    ShownKnown = true;
    return n;
}
