// platform/web/window.cpp -- the page's canvas as the window: the program's turns at the browser's
// animation frames, each presenting at once, and the keys, pointer, button and wheel gathered from the page's
// events
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

// Messages wait here from their event until a present hands them to the program, as the desktop's
// window does: every key and wheel message, and of the button one a present, so a click and its
// release never fall into the same frame. Pointer motion needs no queue: only its last position counts.
enum class Message { KeyDown, KeyUp, ButtonDown, ButtonUp, WheelAway, WheelTowards };
struct Pending {
    Message what;
    Key key;
};
constexpr int QueueSize = 64;
Pending Queue[QueueSize];
int QueueFirst = 0, QueueCount = 0;
int MouseX = 0, MouseY = 0;
void (*Turn)() = nullptr;
bool PageShown = true;  // the page is visible in this turn: a present draws

void Post(Message what, Key key = Key::Escape)
{
    if (QueueCount == QueueSize)
        return;  // a flood between two frames: the program would never see it in time anyway
    Queue[(QueueFirst + QueueCount) % QueueSize] = {what, key};
    ++QueueCount;
}

// Escape, the arrows, the page keys, Space and Shift where they sit; J, Q and V by the letter on the
// key, or where a US keyboard has them when the layout has no Latin letters.
bool KeyOf(const EmscriptenKeyboardEvent& e, Key& key)
{
    struct Named {
        const char* code;
        Key key;
    };
    static const Named Places[] = {
        {"Escape", Key::Escape},     {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},    {"ArrowRight", Key::Right}, {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown}, {"Home", Key::Home},        {"End", Key::End},
        {"Space", Key::Space},       {"ShiftLeft", Key::Shift},  {"ShiftRight", Key::Shift},
    };
    for (const Named& n : Places)
        if (std::strcmp(e.code, n.code) == 0)
            return key = n.key, true;
    const char* label = e.key;
    const bool single = label[0] != 0 && label[1] == 0;
    const bool latin =
        single && ((label[0] >= 'a' && label[0] <= 'z') || (label[0] >= 'A' && label[0] <= 'Z'));
    if (latin) {
        const char c = char(label[0] | 0x20);
        if (c == 'j' || c == 'q' || c == 'v')
            return key = c == 'j' ? Key::J : c == 'q' ? Key::Q : Key::V, true;
        return false;
    }
    if (std::strcmp(e.code, "KeyJ") == 0)
        return key = Key::J, true;
    if (std::strcmp(e.code, "KeyQ") == 0)
        return key = Key::Q, true;
    if (std::strcmp(e.code, "KeyV") == 0)
        return key = Key::V, true;
    return false;
}

// Returning true keeps the browser from acting on the event: the arrows, the page keys and Space must
// not scroll the page, and our own keys belong to the magazine.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*)
{
    if (e->ctrlKey || e->altKey || e->metaKey)
        return EM_FALSE;  // the browser's own shortcuts
    Key key;
    if (KeyOf(*e, key)) {
        // Shift is down while either Shift key is, as the event's own modifiers say.
        const bool down = key == Key::Shift ? e->shiftKey : type == EMSCRIPTEN_EVENT_KEYDOWN;
        if (!e->repeat)
            Post(down ? Message::KeyDown : Message::KeyUp, key);
        return EM_TRUE;
    }
    return EM_FALSE;
}

// Page pixels into frame pixels, through the canvas's device pixels.
void TakePosition(double x, double y)
{
    WebPointToFrame(x, y, &MouseX, &MouseY);
}

void TakePosition(const EmscriptenMouseEvent& e)
{
    TakePosition(double(e.clientX), double(e.clientY));
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*)
{
    TakePosition(*e);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE || e->button != 0)
        return EM_FALSE;
    Post(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Message::ButtonDown : Message::ButtonUp);
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*)
{
    if (e->deltaY < 0)
        Post(Message::WheelAway);
    else if (e->deltaY > 0)
        Post(Message::WheelTowards);
    return EM_TRUE;
}

void HandOver(const Pending& m)
{
    switch (m.what) {
    case Message::KeyDown:
    case Message::KeyUp:
        InputKeyMessage(m.key, m.what == Message::KeyDown);
        break;
    case Message::ButtonDown:
    case Message::ButtonUp:
        InputSetButton(m.what == Message::ButtonDown ? 1 : 0);
        break;
    case Message::WheelAway:
        InputTurnWheel(1);
        break;
    case Message::WheelTowards:
        InputTurnWheel(-1);
        break;
    }
}

}  // namespace

void SetExitSwitch(int) {}  // a page has no close command of its own to give the program
void SetStartupQuestion(int, int) {}

int OpenScreen(const char* title, int width, int height)
{
    if (width != FrameWidth || height != FrameHeight || !WebOpenCanvas(title))
        return 0;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, OnKey);
    emscripten_set_mousedown_callback(window, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, OnMouse);
    // On the canvas: the browser takes wheel listeners on the window as passive, unable to keep the
    // page still; the page stops the wheel beside the canvas itself.
    emscripten_set_wheel_callback("#screen", nullptr, EM_TRUE, OnWheel);
    double start[2];
    WebStartPoint(start);
    TakePosition(start[0], start[1]);
    InputMovePointer(MouseX, MouseY);
    return 1;
}

void HandTurnsToHost(void (*turn)())
{
    Turn = turn;
    WebRunTurns();
    emscripten_exit_with_live_runtime();  // main ends; the page's loop goes on
}

void WebTurn(int shown)
{
    PageShown = shown != 0;
    Turn();
}

// The turn runs at the animation frame, so the frame is shown now.
void PresentFrame(const std::uint32_t* frame)
{
    if (PageShown)
        WebHandOver(frame);
    InputMovePointer(MouseX, MouseY);
    InputBeginKeyMessages();
    bool buttonTaken = false;
    int kept = 0;  // button messages left for later presents, in their order
    for (int i = 0; i < QueueCount; ++i) {
        const Pending m = Queue[(QueueFirst + i) % QueueSize];
        const bool button = m.what == Message::ButtonDown || m.what == Message::ButtonUp;
        if (button && buttonTaken) {
            Queue[(QueueFirst + kept++) % QueueSize] = m;
            continue;
        }
        buttonTaken = buttonTaken || button;
        HandOver(m);
    }
    QueueCount = kept;
}

void HideSystemPointer()
{
    WebHidePointer();
}
