// platform/sdl/audio.cpp -- placeholder until the players land: every call plays nothing
#include "platform/platform.h"

void XmPlay(const unsigned char*, int, int) {}
void SidStart(const unsigned char*, int, int) {}
void SidResume() {}
void SidStop() {}
