// A player who climbs a Classic shaft the plain way: aims from the hero at a wall or at a
// block of the requested colour, lets the rope pull the hero up, and cuts the ropes left below.
// It plays through any game driver with GameHarness's room, view_x/view_y, press/move/release
// and run_until (the browser's replay bot has one without the test framework).
//
//   ClimbingPlayer player{g};
//   if (auto t = player.target(); t && player.fire_at(*t)) g.run(20);
//   player.cut_ropes(true);
#pragma once
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/mathx.h"
#include "engine/room.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"

template <class Driver>
struct ClimbingPlayer {
    static constexpr double hero_clearance = 70;   // a press this far out is no longer on the touch circle
    static constexpr double block_clearance = 40;  // half a block and a hook's reach

    Driver& g;

    eng::Room& room() { return g.room(); }
    o_hero& hero() { return *room().template first<o_hero>(); }
    eng::Vec2 hero_at() { return {hero().x, hero().y}; }
    eng::Vec2 view(eng::Vec2 p) { return {g.view_x(p.x), g.view_y(p.y)}; }

    // Does the straight flight from the hero to p pass clear of every block but the target?
    bool clear_flight(eng::Vec2 to, const eng::Instance* target) {
        const eng::Vec2 from = hero_at();
        bool clear = true;
        room().template each<o_block_colour>([&](o_block_colour& b) {
            if (&b == target) return;
            for (double t = 0; t <= 1; t += 0.02) {
                const double x = from.x + (to.x - from.x) * t, y = from.y + (to.y - from.y) * t;
                if (std::abs(x - b.x) < block_clearance && std::abs(y - b.y) < block_clearance) clear = false;
            }
        });
        return clear;
    }

    // A block of the requested colour above the hero, or a wall point when the request is white.
    std::optional<eng::Vec2> target() {
        const eng::Colour wanted = requested_colour();
        const eng::Vec2 h = hero_at();
        std::optional<eng::Vec2> best;
        if (wanted == eng::c_white) return wall_target();
        // The highest block in reach climbs furthest.
        room().template each<o_block_colour>([&](o_block_colour& b) {
            if (b.clamped || b.image_blend != wanted || b.y > h.y || (best && best->y < b.y)) return;
            if (clear_flight({b.x, b.y}, &b)) best = eng::Vec2{b.x, b.y};
        });
        return best;
    }

    // A point of the far wall above the hero that a hook reaches clear of every block: the far
    // wall swings the hero through the middle of the shaft, where no drifting block can press
    // it against a wall.
    std::optional<eng::Vec2> wall_target() {
        const eng::Vec2 h = hero_at();
        const double far_wall = h.x > 192 ? 4 : 380;
        for (double rise : {320.0, 260.0, 200.0, 140.0})
            if (clear_flight({far_wall, h.y - rise}, nullptr)) return eng::Vec2{far_wall, h.y - rise};
        return std::nullopt;
    }

    bool fire_at(eng::Vec2 room_point) {
        const int before = lines_number();
        const eng::Vec2 from = view(hero_at()), to = view(room_point);
        g.press(from.x, from.y);
        g.move((from.x + to.x) / 2, (from.y + to.y) / 2);
        g.move(to.x, to.y);
        g.release(to.x, to.y);
        return g.run_until([&] { return !hook_in_flight() && lines_number() != before; }, 60) &&
               lines_number() > before;
    }

    // Swipes across the middle of every rope (but the highest, if asked), from and to points
    // off the touch circle.
    void cut_ropes(bool keep_highest) {
        const o_hook* highest = nullptr;
        room().template each<o_hook>([&](o_hook& hook) {
            if (hook.welded() && (!highest || hook.anchor_point().y < highest->anchor_point().y))
                highest = &hook;
        });
        std::vector<std::pair<eng::Vec2, eng::Vec2>> swipes;
        const eng::Vec2 h = hero_at();
        room().template each<o_hook>([&](o_hook& hook) {
            if (!hook.welded() || (keep_highest && &hook == highest)) return;
            const eng::Vec2 a = hook.anchor_point();
            const double len = eng::point_distance(h.x, h.y, a.x, a.y);
            const eng::Vec2 mid{(h.x + a.x) / 2, (h.y + a.y) / 2};
            const double nx = -(a.y - h.y) / len * hero_clearance, ny = (a.x - h.x) / len * hero_clearance;
            swipes.push_back({{mid.x - nx, mid.y - ny}, {mid.x + nx, mid.y + ny}});
        });
        for (auto [p, q] : swipes) {
            const eng::Vec2 a = view(p), b = view(q);
            g.press(a.x, a.y);
            g.move((a.x + b.x) / 2, (a.y + b.y) / 2);
            g.release(b.x, b.y);
        }
    }
};
template <class Driver>
ClimbingPlayer(Driver&) -> ClimbingPlayer<Driver>;
