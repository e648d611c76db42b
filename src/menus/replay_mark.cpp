#include "menus/replay_mark.h"

#include <string>

#include "core/palette.h"
#include "core/process.h"
#include "engine/draw.h"
#include "engine/mathx.h"
#include "engine/runtime.h"

namespace {

constexpr int mark_depth = -3000;  // over the menus' buttons
// Below the rope slots, clear of the pause button at the left and the close button at the right.
constexpr double mark_y = 76, dot_x = 142, dot_radius = 6, word_x = 154, speed_x = 232;
constexpr double word_scale = 0.5, close_scale = 0.5, close_arm = 8;
// The dot blinks once a second, as a recorder's light does.
constexpr long blink_frames = 60;
constexpr eng::Colour mark_red{230, 57, 70};

}  // namespace

void o_replay_mark::on_create() { depth = mark_depth; }

bool on_replay_close(double view_x, double view_y) {
    return eng::point_distance(view_x, view_y, replay_close_at.x, replay_close_at.y) <= replay_close_reach;
}

void o_replay_mark::on_overlay_draw(eng::Draw& d) {
    using eng::HAlign, eng::VAlign;
    const Art& art = process.art;
    if (runtime().frame() % blink_frames < blink_frames / 2) d.circle(dot_x, mark_y, dot_radius, mark_red, 1);
    d.text(art.fn_credits_name, "REPLAY", word_x, mark_y, HAlign::left, VAlign::middle, word_scale,
           eng::c_white, 1);
    if (speed > 1)
        d.text(art.fn_credits_name, "x" + std::to_string(speed), speed_x, mark_y, HAlign::left,
               VAlign::middle, word_scale, c_yellow, 1);
    const double cx = replay_close_at.x, cy = replay_close_at.y;
    d.circle(cx, cy, replay_close_reach * close_scale + close_arm, eng::c_black, 0.4);
    d.line(cx - close_arm, cy - close_arm, cx + close_arm, cy + close_arm, 3, eng::c_white, 1);
    d.line(cx - close_arm, cy + close_arm, cx + close_arm, cy - close_arm, 3, eng::c_white, 1);
}
