// platform/sdl/sdl.h -- what the SDL backend's files share among themselves
#pragma once

// Takes every waiting key and wheel message out of SDL's queue, so no backlog of other messages can
// hold them back. Returns how many Alt+Enter presses were among them.
int TakeKeyAndWheelMessages();

// True when a display is named (SDL_VIDEODRIVER, DISPLAY or WAYLAND_DISPLAY).
bool DisplayReachable();
// Starts SDL's video on a real display, or on the driver named outright; prints nothing.
bool StartVideo();

// Fades out and stops whichever tune plays, waiting until its device is closed (audio.cpp).
void StopSound();
