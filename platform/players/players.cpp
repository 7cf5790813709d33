// platform/players/players.cpp -- placeholder until the players land
#include "platform/players/players.h"

std::vector<std::int16_t> RenderXmOffline(const unsigned char*, int, double) { return {}; }
std::vector<std::int16_t> RenderSidOffline(const unsigned char*, int, int, double) { return {}; }
