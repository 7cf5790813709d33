// platform/sdl/present.h -- how frames reach the window: its own surface, or a GL texture
#pragma once
#include <SDL.h>

#include <cstdint>

// Both paths scale the frame on the CPU with our own sharp scaler: into the window's picture where GL
// is software or absent (the present's own in X shared memory on a local X server, SDL's window surface
// elsewhere), into a streaming texture that GL puts on the window where it is hardware.
// QUORVANE_PRESENT=surface or =gl forces one.
enum class PresentPath { Surface, Gl };

// Creates the window for the path the machine calls for, and what presenting through it needs.
SDL_Window* OpenPresentWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
PresentPath CurrentPresentPath();
// Shows the 800 x 600 frame scaled into the window, black around it; rebuilt when the size changed.
// Like a display's front buffer, the frame shown last is kept: only the rows that differ from it are
// scaled and sent.
void PresentToWindow(const std::uint32_t* frame);
// The window's picture is lost or placed anew (an expose, another mode, a reset device): the next
// present builds and sends all of it.
void RepaintWholeWindow();
// The frame pixel under a point of the window, in window coordinates.
void WindowToFrame(int x, int y, int* fx, int* fy);

// Full screen covers the display the window is on, also where no window manager would make it so;
// the window mode is resizable and opens at the largest whole multiple of 800 x 600 that fits, and
// later where Alt+Enter last left it, maximised again if it was.
SDL_Window* OpenModeWindow(const char* title, bool fullScreen);
void SwitchWindowMode(SDL_Window* window, bool fullScreen);

// The program's icon on its window, decoded from the bytes of the installed packaging/icon-64.png,
// which CMake writes into the build.
extern const unsigned char IconPng[];
extern const unsigned IconPngSize;
void SetProgramIcon(SDL_Window* window);
