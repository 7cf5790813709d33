// reader/page.h -- draws the visible part of the shown page
#pragma once

void RenderPage(int firstLine);
