// A new player who copies what the hands show, as they are drawn, through the platform's own
// input adapter: a finger on a touch screen or a mouse (whose double tap is a left
// double-click). It copies a demonstration once the hand has shown it whole, either at once
// or only once the hero has come to rest, and counts the deaths on the way.
//
//   GameHarness g(seed);
//   CopyingBot bot(g, CopyingBot::Pointer::mouse, CopyingBot::Patience::at_rest);
//   const CopyingBot::Outcome o = bot.play_lesson(2);   // won, and deaths along the way
#pragma once
#include <SDL.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/main_control.h"
#include "core/process.h"
#include "engine/mathx.h"
#include "engine/sdl_input.h"
#include "game_harness.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "tutorial/hands.h"
#include "tutorial/signs.h"

class CopyingBot {
public:
    enum class Pointer { touch, mouse };
    enum class Patience { at_once, at_rest };
    struct Outcome {
        bool won = false;
        int deaths = 0;
        std::string last_death;  // the last death's reason and the gesture copied before it
    };

    CopyingBot(GameHarness& g, Pointer pointer, Patience patience)
        : g_(g), pointer_(pointer), patience_(patience), sdl_({}) {}

    // Opens the lesson's room and plays it until it is won or the time is up.
    Outcome play_lesson(int lesson) {
        if (!g_.enter_lesson(lesson)) return {};
        return play_on();
    }

    // Plays the lesson of the room it is in, as it stands.
    Outcome play_on() {
        Outcome o;
        for (int frame = 0; frame < lesson_frames; ++frame) {
            if (g_.room().exists<o_tut_good>()) {
                o.won = true;
                return o;
            }
            if (g_.room().exists<o_tut_bad>()) {
                ++o.deaths;
                if (const o_control* c = run_controller()) o.last_death = c->REASON + " after " + last_copy_;
                if (!g_.run_until([&] { return !g_.room().exists<o_tut_bad>() && settled(); },
                                  restart_frames))
                    return o;
                continue;
            }
            if (settled() && copy_what_is_shown())
                step(settle_frames);
            else
                step(1);
        }
        return o;
    }

private:
    static constexpr int lesson_frames = 60 * 90;
    static constexpr int restart_frames = 300;
    static constexpr int settle_frames = 25;
    static constexpr int tap_gap_frames = 6;
    static constexpr double rest_speed = 0.3;  // pixels a frame
    static constexpr int rest_frames = 10;
    static constexpr int longest_wait_for_rest = 120;
    static constexpr double least_pull = 80;  // how far from the hero the finger lets go at least

    bool settled() {
        const o_hero* hero = g_.room().first<o_hero>();
        return hero && hero->visible && !run_state().hero_settling && !hook_in_flight() && !room_fading();
    }

    bool copy_what_is_shown() {
        eng::Room& r = g_.room();
        if (auto* hand = r.first<o_tut_hand_0>())
            return shown_whole(*hand) && (hand->TUT_ACTION == o_tut_hand_0::aim ? aim(*hand) : cut(*hand));
        if (auto* hand = r.first<o_tut_hand_1>())
            return shown_whole(*hand) && (hand->TUT_ACTION == o_tut_hand_1::aim ? aim(*hand) : cut(*hand));
        if (auto* hand = r.first<o_tut_hand_2>()) {
            if (hand->TUT_ACTION == o_tut_hand_2::aim) return shown_whole(*hand) && aim(*hand);
            if (hand->TUT_ACTION != o_tut_hand_2::double_tap || hand->my_alpha < 1) return false;
            double_tap({hand->x, hand->y});
            return true;
        }
        if (auto* hand = r.first<o_tut_hand_3>()) {
            if (hand->TUT_ACTION == o_tut_hand_3::aim) return shown_whole(*hand) && aim(*hand);
            if (hand->TUT_ACTION == o_tut_hand_3::cut) return shown_whole(*hand) && cut(*hand);
        }
        return false;
    }

    // Pressed, moved and lifted: the hand is where the gesture ends.
    static bool shown_whole(const o_par_tut_hands& hand) { return hand.TUT_ACTION >= 0 && hand.order >= 2; }

    // A patient player copies only while the hero hangs still, or once tired of waiting for it.
    bool ready() {
        if (patience_ == Patience::at_once || still_frames_ >= rest_frames) return true;
        if (!waiting_since_) waiting_since_ = frames_;
        return frames_ - *waiting_since_ > longest_wait_for_rest;
    }

    // From the hero towards the hand, letting go where the hand is (or further along, if the
    // hand stopped close to the hero).
    bool aim(const o_par_tut_hands& hand) {
        if (!ready()) return false;
        waiting_since_.reset();
        const o_hero& hero = *g_.room().first<o_hero>();
        eng::Vec2 to{hand.x, hand.y};
        const double d = eng::point_distance(hero.x, hero.y, to.x, to.y);
        if (d < least_pull) {
            const double dir = eng::point_direction(hero.x, hero.y, to.x, to.y);
            to = {hero.x + eng::lengthdir_x(least_pull, dir), hero.y + eng::lengthdir_y(least_pull, dir)};
        }
        last_copy_ = "an aim from " + at(hero.x, hero.y) + " to " + at(to.x, to.y);
        press({hero.x, hero.y});
        move(to);
        release(to);
        return true;
    }

    // From where the hand's dashes start to where the hand is, in a few moves.
    bool cut(const o_par_tut_hands& hand) {
        if (!ready()) return false;
        waiting_since_.reset();
        constexpr int moves = 4;
        const eng::Vec2 from{hand.x1, hand.y1}, to{hand.x, hand.y};
        last_copy_ = "a cut from " + at(from.x, from.y) + " to " + at(to.x, to.y);
        press(from);
        for (int i = 1; i < moves; ++i) {
            const double t = static_cast<double>(i) / moves;
            move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        release(to);
        return true;
    }

    void double_tap(eng::Vec2 p) {
        last_copy_ = "a double tap";
        press(p);
        release(p);
        step(tap_gap_frames);
        press(p);
        release(p);
    }

    static std::string at(double x, double y) {
        return "(" + std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y)) + ")";
    }

    // ------------------------------------------------------------ through the input adapter

    void press(eng::Vec2 room_at) { send(SDL_FINGERDOWN, SDL_MOUSEBUTTONDOWN, room_at); }
    void move(eng::Vec2 room_at) { send(SDL_FINGERMOTION, SDL_MOUSEMOTION, room_at); }
    void release(eng::Vec2 room_at) { send(SDL_FINGERUP, SDL_MOUSEBUTTONUP, room_at); }

    void send(Uint32 finger_type, Uint32 mouse_type, eng::Vec2 room_at) {
        const double vx = g_.view_x(room_at.x), vy = g_.view_y(room_at.y);
        const double shown_w = g_.room().view.w, shown_h = g_.room().view.h;
        SDL_Event e{};
        if (pointer_ == Pointer::touch) {
            e.type = finger_type;
            e.tfinger.fingerId = 1;
            e.tfinger.x = static_cast<float>(vx / shown_w);
            e.tfinger.y = static_cast<float>(vy / shown_h);
        } else if (mouse_type == SDL_MOUSEMOTION) {
            e.type = mouse_type;
            e.motion.x = static_cast<int>(std::lround(vx));
            e.motion.y = static_cast<int>(std::lround(vy));
        } else {
            e.type = mouse_type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(std::lround(vx));
            e.button.y = static_cast<int>(std::lround(vy));
        }
        // The window is the view's size: one window pixel is one view pixel.
        sdl_.take(e, g_.next_sample(),
                  eng::ScreenMap({shown_w, shown_h}, {shown_w, shown_h}, {shown_w, shown_h}));
        step(1);
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            const o_hero* hero = g_.room().first<o_hero>();
            const eng::Vec2 before = hero ? eng::Vec2{hero->x, hero->y} : eng::Vec2{};
            g_.frame();
            hero = g_.room().first<o_hero>();
            const bool still = hero && eng::point_distance(before.x, before.y, hero->x, hero->y) < rest_speed;
            still_frames_ = still ? still_frames_ + 1 : 0;
            ++frames_;
        }
    }

    GameHarness& g_;
    Pointer pointer_;
    Patience patience_;
    eng::SdlInput sdl_;
    int still_frames_ = 0;
    long frames_ = 0;
    std::optional<long> waiting_since_;  // since when a shown gesture waits for the hero to rest
    std::string last_copy_ = "nothing";
};
