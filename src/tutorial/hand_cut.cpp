// Where a hand shows a cut across a rope, so that a player who copies it cuts that rope: a
// press on the touch circle would fire a hook instead, one outside the view or beyond a wall
// cannot be copied, and a cut across other ropes drops more than was shown, at worst all.
#include <array>
#include <optional>

#include "core/layout.h"
#include "engine/mask.h"
#include "engine/mathx.h"
#include "engine/room.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "tutorial/hands.h"

namespace {

// Across the middle of the rope first, then nearer either end; long first, then shorter, where
// ropes run close together.
constexpr std::array<double, 7> along_rope = {0.5, 0.6, 0.4, 0.7, 0.3, 0.8, 0.2};
constexpr std::array<double, 4> half_lengths = {64, 48, 32, 20};
// How far a cut's ends stay from the touch circle: the hero may swing on while the player copies.
constexpr double circle_margin = 24;
// And from the walls' inner faces, which a finger slides off.
constexpr double wall_margin = 16;

}  // namespace

o_hook* o_par_tut_hands::lowest_hook() const {
    o_hook* lowest = nullptr;
    room().each<o_hook>([&](o_hook& hook) {
        if (!lowest || hook.y > lowest->y) lowest = &hook;
    });
    return lowest;
}

bool o_par_tut_hands::copyable(const Cut& c) const {
    const o_TOUCH_CIRCLE* circle = room().first<o_TOUCH_CIRCLE>();
    const o_hero* h = hero();
    if (!circle || !h) return false;
    // The circle follows the hero at the end of the frame; the hero is where it will be.
    const double keep_off = eng::mask_reach(circle->placed_mask()) + circle_margin;
    const auto end_copyable = [&](eng::Vec2 p) {
        return in_view(p) && p.x >= wall_face_left_x + wall_margin &&
               p.x <= wall_face_right_x - wall_margin &&
               eng::point_distance(p.x, p.y, h->x, h->y) >= keep_off;
    };
    return end_copyable(c.from) && end_copyable(c.to);
}

std::optional<o_par_tut_hands::Cut> o_par_tut_hands::cut_across(const o_hook& hook, const o_hero& h) const {
    const int ropes = room().count<o_hook>();
    // How many ropes but the hook's own the cut crosses.
    const auto others_crossed = [&](const Cut& c) {
        int crossed = 0;
        room().each<o_hook>([&](const o_hook& other) {
            if (&other != &hook &&
                lines_intersect(other.x, other.y, h.x, h.y, c.from.x, c.from.y, c.to.x, c.to.y, true) != 0)
                ++crossed;
        });
        return crossed;
    };
    const double d = eng::point_distance(h.x, h.y, hook.x, hook.y);
    const double dir = eng::point_direction(h.x, h.y, hook.x, hook.y);
    // Ropes that run close together are cut together, if one is left to hang from.
    for (const bool alone : {true, false})
        for (const double half : half_lengths)
            for (const double f : along_rope) {
                const double mx = h.x + eng::lengthdir_x(d * f, dir), my = h.y + eng::lengthdir_y(d * f, dir);
                const Cut c{{mx + eng::lengthdir_x(half, dir + 90), my + eng::lengthdir_y(half, dir + 90)},
                            {mx + eng::lengthdir_x(half, dir + 270), my + eng::lengthdir_y(half, dir + 270)}};
                if (!copyable(c)) continue;
                const int crossed = others_crossed(c);
                if (alone ? crossed == 0 : crossed + 1 < ropes) return c;
            }
    return std::nullopt;
}
