#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/double_tap.h"
#include "engine/sdl_input.h"

namespace {

constexpr eng::KeyCode jump{0}, back{5};
const eng::ScreenMap same_size({100, 100}, {100, 100}, {100, 100});
// A phone's screen of three pixels a point.
const eng::ScreenMap sharp_phone({390, 520}, {1170, 1560}, {384, 512});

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
    sdl.poll(s, same_size);
    EXPECT_TRUE(s.key_pressed_now(jump) && s.key_down(jump));
    EXPECT_TRUE(s.key_pressed_now(back));
    EXPECT_EQ(std::count(s.key_pressed.begin(), s.key_pressed.end(), true), 2);

    // Held keys carry over; a repeat is no new press; a release lets go.
    s.next_frame();
    push_key(SDL_KEYDOWN, SDLK_SPACE, true);
    push_key(SDL_KEYUP, SDLK_AC_BACK);
    sdl.poll(s, same_size);
    EXPECT_FALSE(s.key_pressed_now(jump));
    EXPECT_TRUE(s.key_down(jump));
    EXPECT_FALSE(s.key_down(back));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, Uint32 ms) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = ms;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

void push_finger(Uint32 type, SDL_FingerID id, float x, float y, Uint32 ms) {
    SDL_Event e = finger(type, id, x, y, ms);
    SDL_PushEvent(&e);
}

void push_touch_mouse(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 2;
    SDL_PushEvent(&e);
}

// A finger is the pointer, in view pixels whatever the screen; SDL's made-up mouse copy of it
// and a second finger change nothing.
TEST(SdlInput, TheFirstFingerIsThePointer) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    eng::SdlInput sdl({});
    eng::InputSample s;

    push_finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f, 1000);
    push_touch_mouse(SDL_MOUSEBUTTONDOWN);
    push_finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f, 1010);
    sdl.poll(s, sharp_phone);
    EXPECT_TRUE(s.pressed && s.held);
    EXPECT_FALSE(s.secondary_pressed);
    EXPECT_DOUBLE_EQ(s.x, 192);
    EXPECT_DOUBLE_EQ(s.y, 128);

    s.next_frame();
    push_finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f, 1020);
    push_finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f, 1020);
    push_finger(SDL_FINGERUP, 8, 0.1f, 0.1f, 1030);
    sdl.poll(s, sharp_phone);
    EXPECT_TRUE(s.held);
    EXPECT_FALSE(s.released);
    EXPECT_DOUBLE_EQ(s.x, 96);

    s.next_frame();
    push_finger(SDL_FINGERUP, 7, 0.25f, 0.5f, 1040);
    push_touch_mouse(SDL_MOUSEBUTTONUP);
    sdl.poll(s, sharp_phone);
    EXPECT_TRUE(s.released);
    EXPECT_FALSE(s.held);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The secondary press is a second press that comes soon and near, by a finger or the left
// button alike; a third starts a new pair.
TEST(DoubleTap, ASecondPressSoonAndNearIsTheSecondaryPress) {
    struct Press {
        double x;
        long frame;
        bool secondary;
    };
    const Press presses[] = {
        {192, 100, false},  // the first
        {210, 115, true},   // soon and near
        {210, 124, false},  // a third press
        {340, 130, false},  // soon but far
        {340, 149, false},  // near but late: 19 frames, over 300 ms
        {345, 167, true},   // 18 frames: 300 ms
    };
    eng::DoubleTap double_tap;
    for (const Press& p : presses) {
        eng::InputSample s;
        s.x = p.x;
        s.y = 300;
        s.pressed = s.released = true;
        double_tap.take(s, p.frame);
        EXPECT_EQ(s.secondary_pressed, p.secondary) << "press at frame " << p.frame;
    }
    // A frame without a press leaves the sample as it is, the right button's press included.
    eng::InputSample right;
    right.secondary_pressed = true;
    double_tap.take(right, 168);
    EXPECT_TRUE(right.secondary_pressed);
}

// A finger's two quick taps reach the game as two presses; the runtime tells the pair.
TEST(SdlInput, TwoQuickTapsOfAFingerAreTwoPlainPresses) {
    eng::SdlInput sdl({});
    for (Uint32 ms : {1000u, 1150u}) {
        eng::InputSample s;
        sdl.take(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, ms), s,
                 eng::ScreenMap({384, 512}, {384, 512}, {384, 512}));
        sdl.take(finger(SDL_FINGERUP, 1, 0.5f, 0.5f, ms + 50), s,
                 eng::ScreenMap({384, 512}, {384, 512}, {384, 512}));
        EXPECT_TRUE(s.pressed && s.released);
        EXPECT_FALSE(s.secondary_pressed);
    }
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
        sdl.poll(s, same_size);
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
    sdl.poll(s, eng::ScreenMap({600, 800}, {600, 800}, {384, 512}));
    EXPECT_TRUE(s.pressed && s.released && s.secondary_pressed);
    EXPECT_FALSE(s.held);
    EXPECT_DOUBLE_EQ(s.x, INT_MAX * (384.0 / 600));  // the last event: a move to (INT_MAX, INT_MIN)
    EXPECT_DOUBLE_EQ(s.y, INT_MIN * (512.0 / 800));
    EXPECT_FALSE(SDL_PollEvent(nullptr));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace

namespace {

SDL_Event key_event(Uint32 type, SDL_Keycode key, Uint16 mod, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// F11 and Alt+Enter belong to the window: they ask for full screen once a press, held or not,
// and the game never sees them, even where it binds the same key; Enter alone is the game's.
TEST(SdlInput, FullScreenKeysAskTheWindowAndNeverReachTheGame) {
    constexpr eng::KeyCode enter{1}, f11{2};
    eng::SdlInput sdl({{SDLK_RETURN, enter}, {SDLK_F11, f11}});
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        bool toggles;
    } cases[] = {{SDLK_F11, KMOD_NONE, true},
                 {SDLK_F11, KMOD_LSHIFT, true},
                 {SDLK_RETURN, KMOD_LALT, true},
                 {SDLK_KP_ENTER, KMOD_RALT, true},
                 {SDLK_RETURN, KMOD_NONE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " with " << c.mod);
        eng::InputSample s;
        sdl.take(key_event(SDL_KEYDOWN, c.key, c.mod), s, same_size);
        sdl.take(key_event(SDL_KEYDOWN, c.key, c.mod, true), s, same_size);
        EXPECT_EQ(sdl.take_full_screen_toggle(), c.toggles);
        EXPECT_FALSE(sdl.take_full_screen_toggle()) << "one press, one toggle";
        EXPECT_EQ(s.key_pressed_now(enter), !c.toggles);
        EXPECT_FALSE(s.key_pressed_now(f11));
        sdl.take(key_event(SDL_KEYUP, c.key, c.mod), s, same_size);
    }
}

// The pointer lands in the view through the window's letterbox and its pixel density alike,
// mouse and finger; the bands lie outside the view.
TEST(SdlInput, ThePointerMapsThroughTheLetterboxOfAWideSharpWindow) {
    eng::SdlInput sdl({});
    const eng::ScreenMap map({683, 384}, {1366, 768}, {384, 512});  // two pixels a point
    eng::InputSample s;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 341;  // the middle, within half a point
    e.button.y = 192;
    sdl.take(e, s, map);
    EXPECT_NEAR(s.x, 192, 1);
    EXPECT_NEAR(s.y, 256, 1);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;  // in the left band
    e.motion.y = 0;
    sdl.take(e, s, map);
    EXPECT_LT(s.x, 0);
    EXPECT_DOUBLE_EQ(s.y, 0);
    sdl.take(finger(SDL_FINGERDOWN, 3, 0.5f, 1.0f, 10), s, map);
    EXPECT_NEAR(s.x, 192, 1);
    EXPECT_DOUBLE_EQ(s.y, 512);
}

}  // namespace
