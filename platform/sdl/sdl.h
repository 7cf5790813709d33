// platform/sdl/sdl.h -- what the SDL backend's files share among themselves
#pragma once
#include <SDL.h>

// Takes every message waiting in SDL's queue, in their order: the keys and the wheel go to the input
// rule (platform/input.h), every other message to other. Returns how many Alt+Enter presses were among
// them.
int TakeWaitingMessages(void (*other)(const SDL_Event& e));

// True when a display is named (SDL_VIDEODRIVER, DISPLAY or WAYLAND_DISPLAY).
bool DisplayReachable();
// Starts SDL's video on a real display, or on the driver named outright; prints nothing.
bool StartVideo();

// Fades out and stops whichever tune plays, waiting until its device is closed (audio.cpp).
void StopSound();
