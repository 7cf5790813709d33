// platform/platform.h -- everything the program sees of the machine
#pragma once
#include <cstdint>

// The frame every backend presents and every drawing step of the program fills.
constexpr int FrameWidth = 800;
constexpr int FrameHeight = 600;

// Window. Input state changes only inside PresentFrame, as the window's messages are handled there.
void SetExitSwitch(int on);                       // on = 1: the window's close command may end the program
void SetStartupQuestion(int on, int fullScreen);  // on = 0: no question, fullScreen = 1: start full screen
int OpenScreen(const char* title, int width, int height);  // 0 when no screen can be opened
void PresentFrame(const std::uint32_t* frame);             // 800 x 600 pixels 0x00RRGGBB, at the next refresh
int PointerX();                                            // last pointer position in frame pixels
int PointerY();
int LeftButton();             // 1 while the left button is down
void SetWheelStep(int step);  // counter change per wheel message
void SetWheelCounter(int value);
int WheelCounter();  // +step away from the user, -step towards
void HideSystemPointer();
// The section the reader opens on at once, the intro skipped (the browser's link to a section); 0: the
// intro first, as always on the desktop.
int StartSection();

// Keys, with the two bits of an asynchronous key query.
enum class Key { Escape, Up, Down, Left, Right, J, Q, V, PageUp, PageDown, Home, End, Space, Shift };
constexpr int KeyCount = 14;        // Shift: either of the two
constexpr int KeyDown = 0x8000;     // down now
constexpr int KeyPressed = 0x0001;  // pressed since the previous query of this key
int QueryKey(Key key);

// Time.
double ClockSeconds();  // high-resolution, zero point arbitrary
struct TimeOfDay {
    int hour, minute, second;
};
TimeOfDay LocalTimeOfDay();
void SleepMilliseconds(int ms);

// Players. Neither reports failure: without sound the program runs silently.
constexpr int XmSourceMemory = 1;
void XmPlay(const unsigned char* image, int size, int source);  // stops the tune first; no image: stop only
void SidStart(const unsigned char* image, int size, int subtune);  // loaded, init run, output open and paused
void SidResume();
void SidStop();

// The loop. Where the host owns it (the browser), the host calls turn once per frame from now on and
// this never returns; on the desktop it returns at once and the program runs its own loops.
void HandTurnsToHost(void (*turn)());
[[noreturn]] void EndProcess(int status);
