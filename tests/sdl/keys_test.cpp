// tests/sdl/keys_test.cpp -- key and wheel messages taken from SDL's queue at a present
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/sdl/sdl.h"

namespace {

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

void PushButton()
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

TEST_F(SdlKeys, AKeyBehindAWheelBurstAndClicksIsReadAtTheFirstPresent)
{
    for (int i = 0; i < 3000; ++i)
        PushWheel(-1);
    PushButton();
    PushButton();
    PushKey(SDLK_ESCAPE, true);
    EXPECT_EQ(TakeKeyAndWheelMessages(), 0);
    EXPECT_EQ(QueryKey(Key::Escape), KeyDown | KeyPressed);
    EXPECT_EQ(WheelCounter(), -3000);
    // The button messages stay for the window, one per present.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 2);
}

TEST_F(SdlKeys, ATapBetweenTwoPresentsReadsAsDownForOnePresent)
{
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_ESCAPE, false);
    TakeKeyAndWheelMessages();
    EXPECT_EQ(QueryKey(Key::Escape), KeyDown | KeyPressed);
    EXPECT_EQ(QueryKey(Key::Escape), KeyDown);
    TakeKeyAndWheelMessages();
    EXPECT_EQ(QueryKey(Key::Escape), 0);
}

TEST_F(SdlKeys, AHeldKeyReleasedAndPressedAgainReadsAsANewPress)
{
    PushKey(SDLK_UP, true);
    TakeKeyAndWheelMessages();
    EXPECT_EQ(QueryKey(Key::Up), KeyDown | KeyPressed);
    PushKey(SDLK_UP, false);
    PushKey(SDLK_UP, true);
    TakeKeyAndWheelMessages();
    EXPECT_EQ(QueryKey(Key::Up), KeyDown | KeyPressed);
    PushKey(SDLK_UP, false);
    TakeKeyAndWheelMessages();
    EXPECT_EQ(QueryKey(Key::Up), 0);
}

TEST_F(SdlKeys, RepeatsAndOtherKeysChangeNothingAndAltEnterIsCounted)
{
    PushKey(SDLK_ESCAPE, true, 0, 1);
    PushKey(SDLK_a, true);
    PushKey(SDLK_RETURN, true, KMOD_LALT);
    PushKey(SDLK_RETURN, false, KMOD_LALT);
    PushKey(SDLK_RETURN, true, KMOD_RALT);
    EXPECT_EQ(TakeKeyAndWheelMessages(), 2);
    for (Key k : {Key::Escape, Key::Up, Key::Down, Key::Left, Key::Right, Key::J, Key::Q, Key::V})
        EXPECT_EQ(QueryKey(k), 0);
}

TEST_F(SdlKeys, WheelMessagesWaitingTogetherMoveTheCounterByTheirSum)
{
    PushWheel(1);
    PushWheel(3);  // a notch is a notch, however far the driver says it went
    PushWheel(-1);
    PushWheel(0);
    TakeKeyAndWheelMessages();
    EXPECT_EQ(WheelCounter(), 1);
}

}  // namespace
