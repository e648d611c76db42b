// A new player going through the tutorial by doing what the guide hands show: aiming where
// a hand aims, cutting where it cuts, double tapping while it shows the double tap.
//
//   GameHarness g;
//   Playthrough p(g);
//   ASSERT_TRUE(p.play_menu_lesson());  // ... then the lessons of r_tut_1 to r_tut_3
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/main_control.h"
#include "core/process.h"
#include "engine/mathx.h"
#include "game_harness.h"
#include "play/blocks.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "tutorial/hands.h"
#include "tutorial/signs.h"

class Playthrough {
public:
    // Called after every frame of the play, for a test that looks at frames along the way.
    using Watcher = std::function<void(GameHarness&)>;

    explicit Playthrough(GameHarness& g, Watcher watch = {}) : g_(g), watch_(std::move(watch)) {}

    // From a first launch: the hero tapped in the menu room starts the first lesson there.
    bool start_in_menu() {
        step(60);
        tap(menu_hero_x, menu_hero_y);
        return g_.room().exists<o_tut_hand_0>();
    }

    // Each lesson is played by copying its hand: once the hand has moved to where its
    // gesture ends, the same gesture from the same place; a double tap when it shows one.
    bool play_first_lesson() {
        return follow_hand<o_tut_hand_0>([&](o_tut_hand_0& hand) {
            if (hand.TUT_ACTION == 0) return copy_aim(hand);
            return copy_cut(hand);
        });
    }

    bool play_jump_lesson() {
        return follow_hand<o_tut_hand_1>([&](o_tut_hand_1& hand) { return copy_aim(hand); });
    }

    // A player sees the goal as soon as the hand turns to it, and aims at once.
    bool play_double_tap_lesson() {
        return follow_hand<o_tut_hand_2>([&](o_tut_hand_2& hand) {
            if (hand.TUT_ACTION == 1) {
                aim_at(second_block());
                return true;
            }
            if (hand.TUT_ACTION != 0 || hand.pause != 0 || hand.my_alpha < 1) return false;
            g_.secondary(g_.view_x(hand.x), g_.view_y(hand.y));
            after_input();
            return true;
        });
    }

    bool play_climbing_lesson() {
        return follow_hand<o_tut_hand_3>([&](o_tut_hand_3& hand) {
            if (hand.TUT_ACTION == 1) return copy_aim(hand);
            if (hand.TUT_ACTION == 2) return copy_cut(hand);
            return false;
        });
    }

    // Waits through a sign and the transition after it; true in the named room.
    bool arrive_in(const std::string& room) {
        for (int i = 0; i < sign_frames + transition_frames; ++i) {
            if (g_.room().name() == room && !room_fading()) return true;
            step(1);
        }
        return false;
    }

    int failures() const { return failures_; }

private:
    static constexpr double menu_hero_x = 192, menu_hero_y = 282;
    static constexpr double aim_reach = 110;  // how far from the hero the finger lets go
    static constexpr int transition_frames = 60;
    static constexpr int lesson_frames = 60 * 90;
    static constexpr int settle_frames = 25;

    template <class Hand>
    bool follow_hand(const std::function<bool(Hand&)>& act) {
        const std::string room = g_.room().name();
        for (int frame = 0; frame < lesson_frames; ++frame) {
            if (g_.room().exists<o_tut_good>()) return true;
            if (g_.room().exists<o_tut_bad>()) {
                ++failures_;
                if (!wait_for_restart(room)) return false;
                continue;
            }
            Hand* hand = g_.room().template first<Hand>();
            if (hand && ready_for_input() && act(*hand))
                step(settle_frames);
            else
                step(1);
        }
        return false;
    }

    bool ready_for_input() {
        const o_hero* hero = g_.room().first<o_hero>();
        return hero && hero->visible && !run_state().hero_settling && !hook_in_flight() && !room_fading();
    }

    bool wait_for_restart(const std::string& room) {
        while (g_.room().exists<o_tut_bad>()) step(1);
        return arrive_in(room == "r_menu_just" ? "r_tut_0" : room);
    }

    // The hand has pressed and moved; it lifts where the gesture ends.
    static bool gesture_shown(const o_par_tut_hands& hand) { return hand.TUT_ACTION >= 0 && hand.order >= 2; }

    bool copy_aim(const o_par_tut_hands& hand) {
        if (!gesture_shown(hand)) return false;
        aim_at({hand.x, hand.y});
        return true;
    }

    bool copy_cut(const o_par_tut_hands& hand) {
        if (!gesture_shown(hand)) return false;
        swipe({hand.x1, hand.y1}, {hand.x, hand.y});
        return true;
    }

    eng::Vec2 second_block() {
        int seen = 0;
        eng::Vec2 at;
        g_.room().each<o_block_colour>([&](const o_block_colour& b) {
            if (seen++ == 1) at = {b.x, b.y};
        });
        return at;
    }

    // Pulls from the hero and lets go in the direction of a point of the room.
    void aim_at(eng::Vec2 target) {
        const o_hero& hero = *g_.room().first<o_hero>();
        const double d = eng::point_direction(hero.x, hero.y, target.x, target.y);
        const double hx = g_.view_x(hero.x), hy = g_.view_y(hero.y);
        g_.press(hx, hy);
        after_input();
        const double to_x = hx + eng::lengthdir_x(aim_reach, d), to_y = hy + eng::lengthdir_y(aim_reach, d);
        g_.move(to_x, to_y);
        after_input();
        g_.release(to_x, to_y);
        after_input();
    }

    // A cut from one point of the room to another, in a few moves as a finger makes it.
    void swipe(eng::Vec2 from, eng::Vec2 to) {
        constexpr int moves = 4;
        g_.press(g_.view_x(from.x), g_.view_y(from.y));
        after_input();
        for (int i = 1; i < moves; ++i) {
            const double t = static_cast<double>(i) / moves;
            g_.move(g_.view_x(from.x + (to.x - from.x) * t), g_.view_y(from.y + (to.y - from.y) * t));
            after_input();
        }
        g_.release(g_.view_x(to.x), g_.view_y(to.y));
        after_input();
    }

    void tap(double x, double y) {
        g_.tap(x, y);
        after_input();
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            g_.frame();
            after_input();
        }
    }

    void after_input() {
        if (watch_) watch_(g_);
    }

    GameHarness& g_;
    Watcher watch_;
    int failures_ = 0;
};
