// platform/input.h -- the input state both backends keep, set from their messages or scripts
#pragma once
#include "platform/platform.h"

void InputMovePointer(int x, int y);  // clamped into the 800 x 600 frame
void InputSetButton(int down);
void InputTurnWheel(int messages);     // the counter moves by messages x the wheel step
void InputSetKey(Key key, bool down);  // going down sets the pressed-since bit
void InputReset();

// The key messages one present hands over, in their order. A key pressed and released among them
// reads as down for that present, so a query sees the press; it goes up at the next present.
void InputBeginKeyMessages();
void InputKeyMessage(Key key, bool down);
