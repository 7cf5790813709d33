// platform/sdl/keys.cpp -- the program's keys and the wheel, read from all their waiting messages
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

// Every key message waiting; returns the Alt+Enter presses among them.
int TakeKeyMessages()
{
    InputBeginKeyMessages();
    int toggles = 0;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP) == 1) {
        if (e.key.repeat != 0)
            continue;
        const bool down = e.type == SDL_KEYDOWN;
        if (down && IsAltEnter(e.key.keysym)) {
            ++toggles;
            continue;
        }
        // Shift is down while either Shift key is, as the message's own modifiers say.
        if (e.key.keysym.sym == SDLK_LSHIFT || e.key.keysym.sym == SDLK_RSHIFT) {
            InputKeyMessage(Key::Shift, (e.key.keysym.mod & KMOD_SHIFT) != 0);
            continue;
        }
        const int k = KeyOf(e.key.keysym);
        if (k >= 0)
            InputKeyMessage(Key(k), down);
    }
    return toggles;
}

// Every wheel message waiting, as one turn of their sum.
void TakeWheelMessages()
{
    int turn = 0;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL) == 1) {
        const int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        turn += y > 0 ? 1 : y < 0 ? -1 : 0;
    }
    if (turn != 0)
        InputTurnWheel(turn);
}

}  // namespace

int TakeKeyAndWheelMessages()
{
    const int toggles = TakeKeyMessages();
    TakeWheelMessages();
    return toggles;
}
