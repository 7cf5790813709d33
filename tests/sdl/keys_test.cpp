// tests/sdl/keys_test.cpp -- every message taken from SDL's queue at a present: keys and the wheel to the
// input rule, the rest to the window
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"
#include "platform/sdl/sdl.h"

namespace {

// Feeds made-up messages into SDL's real queue and checks what the input code reports after a
// present. The Push helpers queue the messages, Present takes them all and hands the input over,
// and only then do QueryKey and WheelCounter show the outcome. Only SDL's event part is started,
// so no window or keyboard is needed. Input state is global, so it is reset before each test, and
// shutting SDL down afterwards ends the queue.
class SdlKeys : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        InputReset();
    }
    void TearDown() override
    {
        SDL_Quit();
    }
};

// Outlives a single test, so a test that checks it clears it first.
std::vector<Uint32> ForWindow;  // the types of the messages handed to the window, in order

void ToWindow(const SDL_Event& e)
{
    ForWindow.push_back(e.type);
}

// What the window's present does with the queue; returns the Alt+Enter presses.
int Present()
{
    const int toggles = TakeWaitingMessages(ToWindow);
    // The hand-over must follow the taking, so that queries see the messages of this present.
    InputHandOver();
    return toggles;
}

// A failed ASSERT leaves only this helper, not the test that called it, though the test is still
// marked as failed.
void PushKey(SDL_Keycode sym, bool down, Uint16 mod = 0, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    // Without a video driver SDL has no key map; the only scancode read is Enter's.
    e.key.keysym.scancode = sym == SDLK_RETURN ? SDL_SCANCODE_RETURN : SDL_SCANCODE_UNKNOWN;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PushWheel(int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PushButton(bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

TEST_F(SdlKeys, EveryWaitingMessageIsTakenAtOnePresentInItsOrder)
{
    ForWindow.clear();
    for (int i = 0; i < 3000; ++i)
        PushWheel(-1);
    for (int i = 0; i < 2000; ++i) {
        PushButton(true);
        PushButton(false);
    }
    // Queued behind 7000 other messages, so it is seen only if one present empties the queue.
    PushKey(SDLK_ESCAPE, true);
    EXPECT_EQ(Present(), 0);
    EXPECT_EQ(QueryKey(Key::Escape), KeyDown | KeyPressed);
    EXPECT_EQ(WheelCounter(), -3000);
    ASSERT_EQ(ForWindow.size(), 4000u);
    EXPECT_EQ(ForWindow[0], Uint32(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(ForWindow[3999], Uint32(SDL_MOUSEBUTTONUP));
    // With no buffer given, the peek just counts what is still waiting.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

TEST_F(SdlKeys, ATapBetweenTwoPresentsReadsAsDownForOnePresent)
{
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_ESCAPE, false);
    Present();
    EXPECT_EQ(QueryKey(Key::Escape), KeyDown | KeyPressed);
    // The first query uses up the pressed flag; the down flag stays until a later present.
    EXPECT_EQ(QueryKey(Key::Escape), KeyDown);
    Present();
    EXPECT_EQ(QueryKey(Key::Escape), 0);
}

TEST_F(SdlKeys, AHeldKeyReleasedAndPressedAgainReadsAsANewPress)
{
    PushKey(SDLK_UP, true);
    Present();
    EXPECT_EQ(QueryKey(Key::Up), KeyDown | KeyPressed);
    PushKey(SDLK_UP, false);
    PushKey(SDLK_UP, true);
    Present();
    // The key is down at both presents, so only the messages in between reveal the second press.
    EXPECT_EQ(QueryKey(Key::Up), KeyDown | KeyPressed);
    PushKey(SDLK_UP, false);
    Present();
    EXPECT_EQ(QueryKey(Key::Up), 0);
}

TEST_F(SdlKeys, RepeatsAndOtherKeysChangeNothingAndAltEnterIsCounted)
{
    // Escape was not down before, so a repeat taken for a press would show up in the loop below.
    PushKey(SDLK_ESCAPE, true, 0, 1);
    PushKey(SDLK_a, true);
    PushKey(SDLK_RETURN, true, KMOD_LALT);
    PushKey(SDLK_RETURN, false, KMOD_LALT);
    PushKey(SDLK_RETURN, true, KMOD_RALT);
    // Two presses with either Alt count as 2; the release between them adds nothing.
    EXPECT_EQ(Present(), 2);
    for (int k = 0; k < KeyCount; ++k)
        EXPECT_EQ(QueryKey(Key(k)), 0) << "key " << k;
}

TEST_F(SdlKeys, ThePageKeysAreReadAndShiftIsDownWhileEitherShiftKeyIs)
{
    const std::pair<SDL_Keycode, Key> keys[] = {{SDLK_PAGEUP, Key::PageUp},
                                                {SDLK_PAGEDOWN, Key::PageDown},
                                                {SDLK_HOME, Key::Home},
                                                {SDLK_END, Key::End},
                                                {SDLK_SPACE, Key::Space}};
    for (const auto& [sym, key] : keys) {
        // The keys are not released, which is harmless here because each query looks at a
        // different key.
        PushKey(sym, true);
        Present();
        EXPECT_EQ(QueryKey(key), KeyDown | KeyPressed) << SDL_GetKeyName(sym);
    }
    // Each message carries the modifiers as they stand after it.
    struct Step {
        SDL_Keycode sym;
        bool down;
        Uint16 mod;
        int want;
    };
    // The second Shift key adds no new press because Shift is already down, and letting go of the
    // left one changes nothing while the right is held. Only modifiers of 0 bring it up.
    const Step steps[] = {
        {SDLK_LSHIFT, true, KMOD_LSHIFT, KeyDown | KeyPressed},
        {SDLK_RSHIFT, true, KMOD_LSHIFT | KMOD_RSHIFT, KeyDown},
        {SDLK_LSHIFT, false, KMOD_RSHIFT, KeyDown},
        {SDLK_RSHIFT, false, 0, 0},
    };
    for (const Step& s : steps) {
        PushKey(s.sym, s.down, s.mod);
        Present();
        EXPECT_EQ(QueryKey(Key::Shift), s.want) << SDL_GetKeyName(s.sym) << (s.down ? " down" : " up");
    }
}

TEST_F(SdlKeys, WheelMessagesWaitingTogetherMoveTheCounterByTheirSum)
{
    PushWheel(1);
    PushWheel(3);  // a notch is a notch, however far the driver says it went
    PushWheel(-1);
    PushWheel(0);
    Present();
    // Each message counts by its sign: 1 + 1 - 1 + 0 = 1, where adding the raw amounts would give
    // 3.
    EXPECT_EQ(WheelCounter(), 1);
}

}  // namespace
