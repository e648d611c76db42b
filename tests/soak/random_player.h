// A player with no idea of the rules, for the soak and the way-out test: each frame a few
// chances of each thing a hand can do, aimed now and then at the hero or a button; and the
// tests' own way of bringing that player to a room.
//
//   RandomPlayer player(seed);
//   player.play(g.room(), sample);   // this frame's input
//   g.game().tick(sample, false);
//   sample.next_frame();
#pragma once
#include <random>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/keys.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/room_table.h"
#include "engine/input.h"
#include "engine/room.h"
#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "menus/menu_buttons.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/overlay.h"

class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : rng_(seed) {}

    void play(eng::Room& room, eng::InputSample& s) {
        if (s.held) {
            // A drag heads somewhere, so that it aims a hook or swipes across ropes.
            s.x += (drag_to_.x - s.x) / 6 + spread(4);
            s.y += (drag_to_.y - s.y) / 6 + spread(4);
            if (--hold_left_ <= 0) s.released = true, s.held = false;
        } else if (chance(0.04)) {
            aim(room, s);
            drag_to_ = {uniform(-40, 424), uniform(-40, 552)};
            hold_left_ = static_cast<int>(uniform(0, 40));
            const o_hero* hero = room.first<o_hero>();
            if (hero && chance(0.1)) {
                // A swipe right across the view just above the hero, through all of its ropes.
                const double y = hero->y - room.view.y - 30;
                s.x = 2, s.y = y;
                drag_to_ = {382, y};
                hold_left_ = 20;
            }
            s.pressed = true;
            if (hold_left_ == 0)
                s.released = true;  // a tap: press and release in one frame
            else
                s.held = true;
        } else if (chance(0.004)) {
            aim(room, s);
            s.released = true;  // a release with no press
        }
        if (chance(0.006)) {
            aim(room, s);
            s.secondary_pressed = true;
        }
        const struct {
            eng::KeyCode key;
            double chance;
        } keys[] = {{Key::BACK, 0.0015}, {Key::LEFT, 0.003},   {Key::RIGHT, 0.003}, {Key::R, 0.0005},
                    {Key::L, 0.0002},    {Key::SPACE, 0.0003}, {Key::UP, 0.001},    {Key::DOWN, 0.001}};
        for (const auto& k : keys) {
            const int code = static_cast<int>(k.key);
            if (chance(k.chance)) {
                s.key_pressed[code] = true;
                s.key_held[code] = !s.key_held[code];
            }
        }
    }

    bool chance(double p) { return uniform(0, 1) < p; }

private:
    // Mostly anywhere in the view; often the hero or a button, as a player aims; now and then
    // far outside the view.
    void aim(eng::Room& room, eng::InputSample& s) {
        const double pick = uniform(0, 1);
        s.x = uniform(0, 384);
        s.y = uniform(0, 512);
        if (pick < 0.15) {
            if (const o_hero* hero = room.first<o_hero>())
                s.x = hero->x - room.view.x, s.y = hero->y - room.view.y;
        } else if (pick < 0.35) {
            std::vector<eng::Vec2> buttons;
            room.each<o_par_menu_buttons>([&](const o_par_menu_buttons& b) {
                buttons.push_back({b.x - room.view.x, b.y - room.view.y});
            });
            if (!buttons.empty()) {
                const eng::Vec2 b =
                    buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng_)];
                s.x = b.x, s.y = b.y;
            }
        } else if (pick < 0.40) {
            s.x = spread(1e7);
            s.y = spread(1e7);
        }
    }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    double spread(double r) { return uniform(-r, r); }

    std::mt19937_64 rng_;
    int hold_left_ = 0;
    eng::Vec2 drag_to_;
};

// Where the soak goes: every room, and the screens and modes inside them.
inline std::string place_of(eng::Room& room) {
    const RoomTraits& traits = room_traits(room);
    std::string place(traits.name);
    if (traits.role == RoomRole::lesson && G.TUTORIAL > 0.5) place += " (tutorial)";
    switch (overlay_screen()) {
        case Screen::pause: return place + " paused";
        case Screen::game_over: return place + " game over";
        default: return place;
    }
}

// Brings the player to the room that is due the way the game goes between rooms, so that a
// room resumed after a visit finds what a visit leaves: the shop and settings rooms are
// visited with the room they are entered from kept, and left by their back button.
inline void go_the_games_way(eng::Room& room, const RoomTraits& due) {
    if (is_visit(room_traits(room).role)) {
        if (auto* back = room.first<o_button_fast_back>()) back->use();
    } else if (is_visit(due.role)) {
        visit_room(due.role);
    } else if (due.role == RoomRole::daily) {
        start_daily_run(today());
    } else {
        process.main->ROOM_PREV = room.name();
        room_trans(due.name, true);
    }
}
