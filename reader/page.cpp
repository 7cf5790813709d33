// reader/page.cpp -- the page renderer (to be built)
#include "reader/page.h"

void RenderPage(int) {}
