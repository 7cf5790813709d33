// platform/web/window.cpp -- the page's canvas as the window: the program's turns at the browser's
// animation frames, each presenting at once, and the page's key, pointer, button and wheel events
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

void (*Turn)() = nullptr;
bool PageShown = true;  // the page is visible in this turn: a present draws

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
            InputKeyMessage(key, down);
        return EM_TRUE;
    }
    return EM_FALSE;
}

// Page pixels into frame pixels, through the canvas's device pixels; nothing while the canvas has no
// place on the page.
void PointerMessage(double x, double y)
{
    int fx = -1, fy = -1;
    WebPointToFrame(x, y, &fx, &fy);
    if (fx >= 0 && fy >= 0)
        InputPointerMessage(fx, fy);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*)
{
    PointerMessage(double(e->clientX), double(e->clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE || e->button != 0)
        return EM_FALSE;
    InputButtonMessage(type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*)
{
    InputWheelMessage(e->deltaY < 0 ? 1 : e->deltaY > 0 ? -1 : 0);
    return EM_TRUE;
}

}  // namespace

void SetExitSwitch(int) {}  // a page has no close command of its own to give the program
void SetStartupQuestion(int, int) {}

int StartSection()
{
    return WebStartSection();
}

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
    PointerMessage(start[0], start[1]);
    InputHandOver();  // the pointer stands there from the first frame on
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

// The turn runs at the animation frame, so the frame is shown now. The page's events came between
// the turns, each straight to the input rule.
void PresentFrame(const std::uint32_t* frame)
{
    if (PageShown)
        WebHandOver(frame);
    InputHandOver();
}

void HideSystemPointer()
{
    WebHidePointer();
}
