// tools/studio/keys.cpp -- the studio's own keys, counted as SDL delivers them to the window; the
// magazine's keys stay with the platform
#include "tools/studio/keys.h"

#include <SDL.h>

namespace {

int Presses[StudioKeyCount];

int Slot(SDL_Scancode s)
{
    switch (s) {
    case SDL_SCANCODE_F1:
        return int(StudioKey::Help);
    case SDL_SCANCODE_TAB:
        return int(StudioKey::Intro);
    case SDL_SCANCODE_F5:
        return int(StudioKey::Reload);
    case SDL_SCANCODE_F12:
        return int(StudioKey::Shot);
    case SDL_SCANCODE_F2:
        return int(StudioKey::Previous);
    case SDL_SCANCODE_F3:
        return int(StudioKey::Next);
    case SDL_SCANCODE_0:
        return int(StudioKey::Section1) + 9;
    default:
        if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
            return int(StudioKey::Section1) + int(s - SDL_SCANCODE_1);
        return -1;
    }
}

// Called for every event as the platform's present takes it from the window.
int Watch(void*, SDL_Event* e)
{
    if (e->type == SDL_KEYDOWN && e->key.repeat == 0)
        if (const int slot = Slot(e->key.keysym.scancode); slot >= 0)
            ++Presses[slot];
    return 1;
}

}  // namespace

void WatchStudioKeys()
{
    SDL_AddEventWatch(Watch, nullptr);
}

int TakeStudioPresses(StudioKey key)
{
    const int n = Presses[int(key)];
    Presses[int(key)] = 0;
    return n;
}

int TakeSectionPress()
{
    int section = 0;
    for (int n = 1; n <= 10; ++n)
        if (TakeStudioPresses(StudioKey(int(StudioKey::Section1) + n - 1)) > 0)
            section = n;
    return section;
}
