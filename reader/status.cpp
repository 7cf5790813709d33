// reader/status.cpp -- the status window (to be built)
#include "reader/status.h"

void DrawStatusWindow() {}
