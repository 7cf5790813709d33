// platform/input.h -- the input state both windows hand over at each present by one rule, and the
// scripted backend's direct settings of it
#pragma once
#include "platform/platform.h"

// Window messages, from the desktop's window and the page's alike, in the order they come. They wait,
// folded, for the next present, which hands them over with InputHandOver; however many come, none is
// dropped and the waiting takes the same small room. At the hand-over:
// - a key goes down or up as its last message says, and a press among the messages sets its
//   pressed-since bit; a key pressed and released among them reads as down for this present, so a
//   query sees the press, and goes up at the next;
// - the left button follows the keys' rule, so a click quicker than a frame still acts; the pointer
//   reads where the first press among the messages was, the positions after it wait for the next
//   present, else where the last message put it;
// - the wheel counter moves by the sum of the wheel messages.
void InputPointerMessage(int x, int y);  // frame pixels, clamped into the frame
void InputButtonMessage(bool down);
void InputWheelMessage(int direction);  // > 0 away from the user, < 0 towards, 0 nothing
void InputKeyMessage(Key key, bool down);
void InputHandOver();

// Direct settings for the scripted backend, seen at once.
void InputMovePointer(int x, int y);  // clamped into the 800 x 600 frame
void InputSetButton(int down);
void InputTurnWheel(int messages);     // the counter moves by messages x the wheel step
void InputSetKey(Key key, bool down);  // going down sets the pressed-since bit
void InputReset();                     // everything back to its start, waiting messages too
