// reader/page.h -- draws the visible part of the shown page
#pragma once

void RenderPage(int firstLine);

// Whether the last RenderPage drew a rainbow row, whose colours move with every frame.
extern bool PageShowsRainbow;
