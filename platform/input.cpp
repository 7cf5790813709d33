// platform/input.cpp -- pointer, left button, wheel counter and the two key bits for every backend, and
// the one rule by which the windows' messages change them at a present
#include "platform/input.h"

namespace {

// The keys, then the left button: both kinds of switch follow one rule.
constexpr int ButtonSwitch = KeyCount;
constexpr int SwitchCount = KeyCount + 1;

struct Held {
    bool down;
    bool pressed;  // since the last query (the button is never queried)
};

// The messages since the last present, folded as they come. `down` is the switch as they leave it;
// `wentDown` says one of them pressed it, `pressed` that it was up when pressed, and `releaseDue` that a
// release followed such a press: the switch reads down for this present and goes up at the next.
struct Fold {
    bool down;
    bool wentDown;
    bool pressed;
    bool releaseDue;
};

int PointerXNow = 0, PointerYNow = 0;
int WheelStepNow = 1, WheelNow = 0;
Held Switches[SwitchCount];

Fold Folds[SwitchCount];
int LatestX = 0, LatestY = 0;  // the last pointer message
bool PressPlaced = false;      // a press of the button among the messages, and where the pointer was
int PressX = 0, PressY = 0;
unsigned WheelTurn = 0;  // wraps, as the counter does

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

void SwitchMessage(int s, bool down)
{
    Fold& f = Folds[s];
    if (down) {
        f.pressed = f.pressed || !f.down;
        f.down = f.wentDown = true;
        f.releaseDue = false;
    } else if (f.wentDown) {
        f.releaseDue = true;
    } else {
        f.down = false;
    }
}

// The next messages start from the switch as the program reads it, less a release that is due.
void StartFold(int s, bool releaseDue)
{
    Folds[s] = {Switches[s].down && !releaseDue, false, false, false};
}

}  // namespace

void InputPointerMessage(int x, int y)
{
    LatestX = Clamp(x, 0, FrameWidth - 1);
    LatestY = Clamp(y, 0, FrameHeight - 1);
}

void InputButtonMessage(bool down)
{
    if (down && !Folds[ButtonSwitch].down && !PressPlaced) {
        PressPlaced = true;
        PressX = LatestX;
        PressY = LatestY;
    }
    SwitchMessage(ButtonSwitch, down);
}

void InputWheelMessage(int direction)
{
    WheelTurn += direction > 0 ? 1u : direction < 0 ? ~0u : 0u;
}

void InputKeyMessage(Key key, bool down)
{
    SwitchMessage(int(key), down);
}

void InputHandOver()
{
    for (int s = 0; s < SwitchCount; ++s) {
        const Fold f = Folds[s];
        Switches[s].down = f.down;
        Switches[s].pressed = Switches[s].pressed || f.pressed;
        StartFold(s, f.releaseDue);
    }
    if (PressPlaced) {
        PointerXNow = PressX, PointerYNow = PressY;
    } else {
        PointerXNow = LatestX, PointerYNow = LatestY;
    }
    PressPlaced = false;
    InputTurnWheel(int(WheelTurn));
    WheelTurn = 0;
}

void InputMovePointer(int x, int y)
{
    PointerXNow = LatestX = Clamp(x, 0, FrameWidth - 1);
    PointerYNow = LatestY = Clamp(y, 0, FrameHeight - 1);
}

void InputSetButton(int down)
{
    Switches[ButtonSwitch].down = down != 0;
    StartFold(ButtonSwitch, false);
}

void InputTurnWheel(int messages)
{
    // Wraps like a hardware counter: a hostile script or years of turning must not overflow.
    WheelNow = int(unsigned(WheelNow) + unsigned(messages) * unsigned(WheelStepNow));
}

void InputSetKey(Key key, bool down)
{
    Held& k = Switches[int(key)];
    if (down && !k.down)
        k.pressed = true;
    k.down = down;
    StartFold(int(key), false);
}

void InputReset()
{
    PointerXNow = PointerYNow = LatestX = LatestY = 0;
    PressPlaced = false;
    WheelStepNow = 1;
    WheelNow = 0;
    WheelTurn = 0;
    for (int s = 0; s < SwitchCount; ++s) {
        Switches[s] = {false, false};
        StartFold(s, false);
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
    return Switches[ButtonSwitch].down ? 1 : 0;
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
    Held& k = Switches[int(key)];
    const int bits = (k.down ? KeyDown : 0) | (k.pressed ? KeyPressed : 0);
    k.pressed = false;
    return bits;
}
