// platform/input.cpp -- pointer, left button, wheel counter and the two key bits, for both backends
#include "platform/input.h"

namespace {

struct KeyState {
    bool down;
    bool pressed;
};

int PointerXNow = 0, PointerYNow = 0;
int ButtonNow = 0;
int WheelStepNow = 1, WheelNow = 0;
KeyState Keys[KeyCount];
bool WentDown[KeyCount];    // among this present's messages
bool ReleaseDue[KeyCount];  // released within the last present: goes up at this one

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace

void InputMovePointer(int x, int y)
{
    PointerXNow = Clamp(x, 0, FrameWidth - 1);
    PointerYNow = Clamp(y, 0, FrameHeight - 1);
}

void InputSetButton(int down)
{
    ButtonNow = down != 0 ? 1 : 0;
}

void InputTurnWheel(int messages)
{
    // Wraps like a hardware counter: a hostile script or years of turning must not overflow.
    WheelNow = int(unsigned(WheelNow) + unsigned(messages) * unsigned(WheelStepNow));
}

void InputSetKey(Key key, bool down)
{
    KeyState& k = Keys[int(key)];
    if (down && !k.down)
        k.pressed = true;
    k.down = down;
}

void InputBeginKeyMessages()
{
    for (int k = 0; k < KeyCount; ++k) {
        if (ReleaseDue[k])
            InputSetKey(Key(k), false);
        ReleaseDue[k] = WentDown[k] = false;
    }
}

void InputKeyMessage(Key key, bool down)
{
    const int k = int(key);
    if (down) {
        WentDown[k] = true;
        ReleaseDue[k] = false;
        InputSetKey(key, true);
    } else if (WentDown[k]) {
        ReleaseDue[k] = true;
    } else {
        InputSetKey(key, false);
    }
}

void InputReset()
{
    PointerXNow = PointerYNow = 0;
    ButtonNow = 0;
    WheelStepNow = 1;
    WheelNow = 0;
    for (int k = 0; k < KeyCount; ++k) {
        Keys[k] = {false, false};
        WentDown[k] = ReleaseDue[k] = false;
    }
}

int PointerX()
{
    return PointerXNow;
}

int PointerY()
{
    return PointerYNow;
}

int LeftButton()
{
    return ButtonNow;
}

void SetWheelStep(int step)
{
    WheelStepNow = step;
}

void SetWheelCounter(int value)
{
    WheelNow = value;
}

int WheelCounter()
{
    return WheelNow;
}

int QueryKey(Key key)
{
    KeyState& k = Keys[int(key)];
    const int bits = (k.down ? KeyDown : 0) | (k.pressed ? KeyPressed : 0);
    k.pressed = false;
    return bits;
}
