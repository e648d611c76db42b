// Pressing the menus' buttons where the layout puts them, as a player would, in view pixels.
//
//   ASSERT_TRUE(game_over_by_wrong_colour(g));
//   tap_at(g, layout::restart);
#pragma once
#include <initializer_list>
#include <string>

#include "core/main_control.h"
#include "core/process.h"
#include "core/sound.h"
#include "game_harness.h"
#include "menus/fast_menu.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/overlay.h"
#include "play/run_state.h"

// Offsets of the family buttons from the menu anchor.
struct Offset {
    double dx, dy;
};
namespace layout {
inline constexpr Offset restart{0, -96}, play{0, -32}, home{-96, 96}, book{-96, 96}, settings{-32, 96},
    shop{32, 96}, board{96, 96}, share{0, 14}, award{0, 160};
}  // namespace layout

// The anchor plus an offset, in view pixels.
inline eng::Vec2 on_screen(GameHarness& g, Offset o) {
    return {g.view_x(run_state().menu.x + o.dx), g.view_y(run_state().menu.y + o.dy)};
}
inline void tap_at(GameHarness& g, Offset o) {
    const eng::Vec2 p = on_screen(g, o);
    g.tap(p.x, p.y);
}
// The top-left corner buttons stand at (50, view top + 25).
inline constexpr double corner_x = 50, corner_y = 25;
inline void tap_corner(GameHarness& g) { g.tap(corner_x, corner_y); }

// The menu's spring has come to rest.
inline bool menu_at_rest(GameHarness& g) {
    return g.run_until(
        [] {
            const o_control* c = run_controller();
            return c && c->fmenu_timer == 1;
        },
        120);
}
// A room transition has finished in the named room.
inline bool arrived(GameHarness& g, const std::string& room) {
    return g.run_until([] { return !room_fading(); }, 60) && g.room().name() == room;
}

inline o_FAST_MENU_CONTROL& menu(GameHarness& g) { return *g.room().first<o_FAST_MENU_CONTROL>(); }
inline o_hero& hero(GameHarness& g) { return *g.room().first<o_hero>(); }

template <class Kind>
int count_of(GameHarness& g) {
    return g.room().count<Kind>();
}

// Exactly one live instance of each kind, as the state dump counts them.
inline void expect_one_of_each(GameHarness& g, std::initializer_list<const char*> kinds) {
    const nlohmann::json counts = g.state()["instances"];
    for (const char* kind : kinds) EXPECT_EQ(counts.value(kind, 0), 1) << kind;
}

inline int sounds_named(const std::string& name) {
    int n = 0;
    for (const SoundEvent& e : sound_log()) n += e.name == name;
    return n;
}

// A death a player can bring about: a hook of the asked colour fired at a block of another.
inline void strike_wrong_colour(GameHarness& g) {
    o_colour_request& holder = *colour_holder();
    holder.request_colour = holder.colour[0];
    auto* block = g.room().create<o_block_colour>(hero(g).x, hero(g).y - 200);
    block->image_blend = holder.colour[1];
    block->h = 0;
    const double hx = g.view_x(hero(g).x), hy = g.view_y(hero(g).y);
    g.press(hx, hy);
    g.release(hx, hy - 150);
}

// Ends a Classic run with that strike, then waits until the game-over screen has opened and
// sprung to rest.
inline bool game_over_by_wrong_colour(GameHarness& g) {
    strike_wrong_colour(g);
    return g.run_until([] { return overlay_screen() == Screen::game_over; }, 200) && menu_at_rest(g);
}
