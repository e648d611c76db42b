#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/sdl_input.h"

namespace {

constexpr eng::KeyCode jump{0}, back{5};

void push_key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
}

// The game's own key table decides which physical keys count, and as what.
TEST(SdlInput, KeysBecomeTheGamesCodesThroughItsBindings) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    eng::SdlInput sdl({{SDLK_SPACE, jump}, {SDLK_BACKSPACE, back}, {SDLK_AC_BACK, back}});
    eng::InputSample s;

    push_key(SDL_KEYDOWN, SDLK_SPACE);
    push_key(SDL_KEYDOWN, SDLK_AC_BACK);
    push_key(SDL_KEYDOWN, SDLK_q);  // not one of the game's
    sdl.poll(s, 100, 100, 100, 100);
    EXPECT_TRUE(s.key_pressed_now(jump) && s.key_down(jump));
    EXPECT_TRUE(s.key_pressed_now(back));
    EXPECT_EQ(std::count(s.key_pressed.begin(), s.key_pressed.end(), true), 2);

    // Held keys carry over; a repeat is no new press; a release lets go.
    s.next_frame();
    push_key(SDL_KEYDOWN, SDLK_SPACE, true);
    push_key(SDL_KEYUP, SDLK_AC_BACK);
    sdl.poll(s, 100, 100, 100, 100);
    EXPECT_FALSE(s.key_pressed_now(jump));
    EXPECT_TRUE(s.key_down(jump));
    EXPECT_FALSE(s.key_down(back));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The window's close button, the system ending the app and SDL's own quit all ask to quit;
// the window losing focus does not.
TEST(SdlInput, TheWindowClosingOrTheAppEndingAsksToQuit) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const struct {
        Uint32 type;
        Uint8 window_event;
        bool quits;
    } cases[] = {{SDL_QUIT, 0, true},
                 {SDL_APP_TERMINATING, 0, true},
                 {SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, true},
                 {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false}};
    for (const auto& c : cases) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        eng::SdlInput sdl({});
        eng::InputSample s;
        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.window_event;
        SDL_PushEvent(&e);
        sdl.poll(s, 100, 100, 100, 100);
        EXPECT_EQ(sdl.quit_requested(), c.quits) << c.type << " " << int(c.window_event);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Thousands of clicks, releases and moves far outside the window in one frame make one sample:
// pressed and released both seen, the last position kept, nothing left over for the next frame.
TEST(SdlInput, AFloodOfPointerEventsInOneFrameMakesOneSample) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    eng::SdlInput sdl({});
    eng::InputSample s;
    for (int i = 0; i < 6000; ++i) {
        SDL_Event e{};
        const int far = i % 2 ? INT_MAX : INT_MIN, far_other_way = i % 2 ? INT_MIN : INT_MAX;
        switch (i % 3) {
            case 0:
                e.type = SDL_MOUSEBUTTONDOWN;
                e.button.button = i % 2 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
                e.button.x = e.button.y = far;
                break;
            case 1:
                e.type = SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = e.button.y = far;
                break;
            default:
                e.type = SDL_MOUSEMOTION;
                e.motion.x = far;
                e.motion.y = far_other_way;
        }
        SDL_PushEvent(&e);
    }
    sdl.poll(s, 600, 800, 384, 512);
    EXPECT_TRUE(s.pressed && s.released && s.secondary_pressed);
    EXPECT_FALSE(s.held);
    EXPECT_DOUBLE_EQ(s.x, INT_MAX * (384.0 / 600));  // the last event: a move to (INT_MAX, INT_MIN)
    EXPECT_DOUBLE_EQ(s.y, INT_MIN * (512.0 / 800));
    EXPECT_FALSE(SDL_PollEvent(nullptr));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
