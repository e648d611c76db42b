/*
 * Draws evenly spaced sprites along the line between two points. Both functions turn the line into
 * a length and a direction and step along it at a fixed gap, so a longer line gets more sprites,
 * not wider gaps, and the remainder is left bare at the far end.
 */
#include "play/guides.h"

#include <cmath>

#include "core/process.h"
#include "engine/mathx.h"
#include "play/hook.h"

namespace {

constexpr double aim_dot_gap = 48, aim_dot_alpha = 0.5;
constexpr double cut_dash_gap = 16, cut_dash_scale = 0.5;

}  // namespace

void draw_aim_dots(eng::Draw& d, eng::Vec2 from, eng::Vec2 to) {
    const double len = eng::point_distance(from.x, from.y, to.x, to.y);
    const double dir = eng::point_direction(from.x, from.y, to.x, to.y);
    // None on the hero, none at the finger.
    const int dots = static_cast<int>(std::floor(len / aim_dot_gap));
    // A length of 200 gives 4, so dots stand at 48, 96 and 144; below 96 there are none.
    for (int i = 1; i < dots; ++i)
        d.sprite(process.art.s_hook, 0, from.x + eng::lengthdir_x(aim_dot_gap * i, dir),
                 from.y + eng::lengthdir_y(aim_dot_gap * i, dir), hook_scale, hook_scale, 0, eng::c_white,
                 aim_dot_alpha);
}

void draw_cut_dashes(eng::Draw& d, eng::Vec2 from, eng::Vec2 to, double alpha) {
    const double len = eng::point_distance(from.x, from.y, to.x, to.y);
    const double dir = eng::point_direction(from.x, from.y, to.x, to.y);
    const int dashes = static_cast<int>(std::floor(len / cut_dash_gap));
    // Starts on the first point: a length of 40 gives dashes at 0 and 16, each turned along the
    // line.
    for (int i = 0; i < dashes; ++i)
        d.sprite(process.art.s_delete_line, 0, from.x + eng::lengthdir_x(cut_dash_gap * i, dir),
                 from.y + eng::lengthdir_y(cut_dash_gap * i, dir), cut_dash_scale, cut_dash_scale, dir,
                 eng::c_white, alpha);
}
