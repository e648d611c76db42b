// A player's mouse on a window of any size: the press goes through the desktop's input adapter
// with the window's own letterbox and density, and lands on the button drawn under it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/layout.h"
#include "engine/screen_map.h"
#include "engine/sdl_input.h"
#include "menus/buttons_board.h"
#include "menus/buttons_screen.h"
#include "test_buttons_support.h"

namespace {

// Two tables drive the checks here: window sizes, and menu buttons paired with the effect that
// shows each was pressed. A button's place goes from the room to the view, and through a ScreenMap
// to window coordinates. There it becomes a pair of SDL mouse events, which SdlInput turns back
// into game input with the same map. One test expects the effect for every pairing of window and
// button, and the other presses outside the view and expects the menu to stay.
struct WindowSize {
    const char* name;
    eng::Size points, pixels;
};

// Only the last entry has more pixels than points, so it alone would show the two being mixed up.
const WindowSize window_sizes[] = {
    {"450 x 600", {450, 600}, {450, 600}},
    {"600 x 800", {600, 800}, {600, 800}},
    {"1366 x 768 full screen", {1366, 768}, {1366, 768}},
    {"1920 x 1080", {1920, 1080}, {1920, 1080}},
    {"3840 x 2160", {3840, 2160}, {3840, 2160}},
    {"very wide", {2400, 300}, {2400, 300}},
    {"very tall", {300, 1600}, {300, 1600}},
    {"600 x 800 at twice the density", {600, 800}, {1200, 1600}},
};

struct Button {
    const char* name;
    std::function<const eng::Instance*(GameHarness&)> find;
    std::function<bool(GameHarness&)> done;  // what the button does has happened
};

template <class Kind>
const eng::Instance* first(GameHarness& g) {
    return g.room().first<Kind>();
}

const Button buttons[] = {
    {"book", first<o_button_book>, [](GameHarness& g) { return arrived(g, "r_tut_0"); }},
    {"settings", first<o_button_settings>, [](GameHarness& g) { return arrived(g, "r_settings"); }},
    {"shop", first<o_button_shop>, [](GameHarness& g) { return arrived(g, "r_shop_skin"); }},
    {"board", first<o_button_board>, [](GameHarness& g) { return count_of<o_button_achievement>(g) == 1; }},
    {"share", first<o_button_share>,
     [](GameHarness&) {
         // The emptiness check has to come first, since back() needs an element.
         return !services().sharing_requests.empty() && services().sharing_requests.back()["op"] == "share";
     }},
};

SDL_Event mouse(Uint32 type, eng::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL's button events hold whole coordinates, so the press may land up to half a point off the
    // exact centre; 10.6 becomes 11, where a bare cast would give 10.
    e.button.x = static_cast<int>(std::lround(at.x));
    e.button.y = static_cast<int>(std::lround(at.y));
    return e;
}

}  // namespace

TEST(WindowPresses, APressAtEachMenuButtonsDrawnCentreHitsItInEveryWindow) {
    for (const WindowSize& size : window_sizes) {
        const eng::ScreenMap map(size.points, size.pixels, {view_w, desktop_view_h});
        for (const Button& button : buttons) {
            SCOPED_TRACE(std::string(size.name) + ", " + button.name);
            // A press that works leaves the menu or changes it, so each pairing starts from a game
            // of its own.
            GameHarness g;
            g.run(40);
            ASSERT_TRUE(menu_at_rest(g));
            const eng::Instance* b = button.find(g);
            ASSERT_NE(b, nullptr);
            const eng::Vec2 at = map.to_window({g.view_x(b->x), g.view_y(b->y)});
            eng::SdlInput sdl{desktop_keys()};
            sdl.take(mouse(SDL_MOUSEBUTTONDOWN, at), g.next_sample(), map);
            sdl.take(mouse(SDL_MOUSEBUTTONUP, at), g.next_sample(), map);
            // Press and release are both handed over before this single frame, as in a click
            // shorter than a frame.
            g.frame();
            EXPECT_TRUE(button.done(g));
        }
    }
}

// The bands beside a wide window's view hold no button: a press there, level with one, does
// nothing it would.
TEST(WindowPresses, APressInTheBandBesideTheViewHitsNothing) {
    const eng::ScreenMap map({1366, 768}, {1366, 768}, {view_w, desktop_view_h});
    GameHarness g;
    g.run(40);
    ASSERT_TRUE(menu_at_rest(g));
    const eng::Instance& settings = *g.room().first<o_button_settings>();
    const eng::Vec2 at = map.to_window({g.view_x(settings.x), g.view_y(settings.y)});
    eng::SdlInput sdl{desktop_keys()};
    // Halfway between the window's left edge and the view, at the button's own height, so only x
    // can make the press miss. Points equal pixels in this window, so no density conversion is
    // needed.
    const eng::Vec2 band{map.area().x / 2.0, at.y};
    sdl.take(mouse(SDL_MOUSEBUTTONDOWN, band), g.next_sample(), map);
    sdl.take(mouse(SDL_MOUSEBUTTONUP, band), g.next_sample(), map);
    g.run(30);
    EXPECT_EQ(g.room().name(), "r_menu_just");
    // The room's name alone would not rule out a fade that is still under way.
    EXPECT_FALSE(room_fading());
}
