// placeholder backend until the real one lands
#include <cstdlib>

#include "platform/platform.h"

// Answers the platform calls with no screen, input or running clock: opening the screen returns 0,
// the failure result, queries give zeros, and only ending the process has an effect.
void SetExitSwitch(int) {}
void SetStartupQuestion(int, int) {}
int OpenScreen(const char*, int, int) { return 0; }
void PresentFrame(const std::uint32_t*) {}
int PointerX() { return 0; }
int PointerY() { return 0; }
int LeftButton() { return 0; }
void SetWheelStep(int) {}
void SetWheelCounter(int) {}
int WheelCounter() { return 0; }
void HideSystemPointer() {}
int QueryKey(Key) { return 0; }
double ClockSeconds() { return 0; }
TimeOfDay LocalTimeOfDay() { return {0, 0, 0}; }
void SleepMilliseconds(int) {}
// Ends at once, without static destructors or atexit handlers; the mask keeps the low byte, so -1
// becomes 255.
void EndProcess(int status) { std::_Exit(status & 255); }
