// bench/web/whole_hand_over.h -- the browser's hand-over as it was before it sent changed rows only
#pragma once
#include <cstdint>

// Every pixel of the frame turned for the canvas one at a time (built without vectors), and the whole
// frame put into the canvas.
void WholeHandOver(const std::uint32_t* frame);
