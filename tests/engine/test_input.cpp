#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
