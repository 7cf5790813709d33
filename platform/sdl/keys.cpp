// platform/sdl/keys.cpp -- every waiting message taken from SDL's queue: the program's keys and the wheel
// for the input rule, the rest for the window
#include <SDL.h>

#include "platform/input.h"
#include "platform/sdl/sdl.h"

namespace {

// In the order of Key. Key codes, not positions: J, Q and V are the keys labelled so on a Latin
// layout; a layout without Latin letters keeps them where a US keyboard has them.
constexpr SDL_Keycode KeyCodes[KeyCount] = {
    SDLK_ESCAPE, SDLK_UP,     SDLK_DOWN,     SDLK_LEFT, SDLK_RIGHT, SDLK_j,     SDLK_q,
    SDLK_v,      SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_HOME, SDLK_END,   SDLK_SPACE, SDLK_LSHIFT,
};
constexpr SDL_Scancode KeyPlaces[KeyCount] = {
    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UP,  SDL_SCANCODE_DOWN,  SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_J,      SDL_SCANCODE_Q,   SDL_SCANCODE_V,     SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN,
    SDL_SCANCODE_HOME,   SDL_SCANCODE_END, SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT,
};

int KeyOf(const SDL_Keysym& s)
{
    const bool latin = s.sym < 128 || (s.sym & SDLK_SCANCODE_MASK) != 0;
    for (int k = 0; k < KeyCount; ++k)
        if (latin ? s.sym == KeyCodes[k] : s.scancode == KeyPlaces[k])
            return k;
    return -1;
}

bool IsAltEnter(const SDL_Keysym& s)
{
    return (s.mod & KMOD_ALT) != 0 &&
           (s.scancode == SDL_SCANCODE_RETURN || s.scancode == SDL_SCANCODE_KP_ENTER);
}

// A key message for the input rule; true for an Alt+Enter press, which is the window's.
bool TakeKeyMessage(const SDL_KeyboardEvent& e)
{
    if (e.repeat != 0)
        return false;
    const bool down = e.type == SDL_KEYDOWN;
    if (down && IsAltEnter(e.keysym))
        return true;
    // Shift is down while either Shift key is, as the message's own modifiers say.
    if (e.keysym.sym == SDLK_LSHIFT || e.keysym.sym == SDLK_RSHIFT) {
        InputKeyMessage(Key::Shift, (e.keysym.mod & KMOD_SHIFT) != 0);
        return false;
    }
    const int k = KeyOf(e.keysym);
    if (k >= 0)
        InputKeyMessage(Key(k), down);
    return false;
}

// A notch is a notch, however far the driver says it went.
void TakeWheelMessage(const SDL_MouseWheelEvent& e)
{
    const int y = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
    InputWheelMessage(y);
}

}  // namespace

int TakeWaitingMessages(void (*other)(const SDL_Event&))
{
    // In batches from the queue's head: each take is then as cheap however long the queue is.
    constexpr int Batch = 64;
    SDL_Event batch[Batch];
    int toggles = 0, n = 0;
    while ((n = SDL_PeepEvents(batch, Batch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < n; ++i) {
            const SDL_Event& e = batch[i];
            if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
                toggles += TakeKeyMessage(e.key) ? 1 : 0;
            else if (e.type == SDL_MOUSEWHEEL)
                TakeWheelMessage(e.wheel);
            else if (other != nullptr)
                other(e);
        }
    }
    return toggles;
}
