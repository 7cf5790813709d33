// platform/sdl/shm_picture.h -- the window's picture in X shared memory, on a connection of its own
#pragma once
#include <SDL.h>

#include <cstdint>

// SDL's window surface waits for the X server's answer after every update, a sleep and a wake-up each
// frame. This picture is put on a connection of its own and asks for a note when the server has read
// it, which has long come by the time the picture is written again.

// On a local X server with shared memory and a 0x00RRGGBB visual (SDL picks DirectColor where it can); false
// leaves SDL's surface in use.
bool OpenShmPicture(SDL_Window* window);
bool ShmPictureOpen();
// The picture at w x h (made anew at another size, its contents then undefined), once the server has
// read what was put last. pitch is in pixels. Null when it cannot be had at that size, and then the
// picture is given up: SDL's surface takes over.
std::uint32_t* ShmPictureRows(int w, int h, int* pitch);
// Puts these rectangles of the picture on the window, all of it for n = 0.
void SendShmPicture(const SDL_Rect* rects, int n);
