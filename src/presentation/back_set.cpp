#include "presentation/back_set.h"

#include <cmath>

#include "common/game_mode.h"
#include "core/layout.h"
#include "core/main_control.h"
#include "core/palette.h"
#include "core/process.h"
#include "core/room_table.h"
#include "engine/runtime.h"

namespace {

constexpr int backdrop_depth = 1000;  // behind everything else of the room

// The source sizes the scales assume: the backdrop fills the view, a strip its height.
constexpr double backdrop_w = 683, backdrop_h = 1024;
constexpr double strip_h = 1024;
constexpr double strip_xscale = 0.5;
// The strips run from the walls' inner faces, the right one mirrored.
constexpr double strip_left_x = wall_face_left_x, strip_right_x = wall_face_right_x;

// Side decorations: half-size pictures standing one above the other every 220 pixels.
constexpr double decor_scale = 0.5;
constexpr double decor_left_x = 23;
constexpr double decor_right_x = 361;  // mirrored, so it reaches back towards the centre
constexpr double decor_step = 220;
constexpr double menu_scroll_millis_per_pixel = 24;

// The backdrop belongs to the view, not the room: the decorations show the climb.
void draw_backdrop(eng::Draw& d, const eng::ViewRect& v) {
    d.sprite(process.art.b_main_back, 0, 0, v.y, v.w / backdrop_w, v.h / backdrop_h, 0, eng::c_white, 1);
}

void draw_strips(eng::Draw& d, const eng::ViewRect& v) {
    const double sy = v.h / strip_h;
    d.sprite(process.art.b_gap, 0, strip_left_x, v.y, strip_xscale, sy, 0, eng::c_white, 1);
    d.sprite(process.art.b_gap, 0, strip_right_x, v.y, -strip_xscale, sy, 0, eng::c_white, 1);
}

// The right wall is the same picture, not mirrored.
void draw_walls(eng::Draw& d, const eng::ViewRect& v, eng::Colour tint) {
    d.sprite(process.art.b_mini_wall, 0, 0, v.y, 1, 1, 0, tint, 1);
    d.sprite(process.art.b_mini_wall, 0, v.w - wall_half_width, v.y, 1, 1, 0, tint, 1);
}

}  // namespace

void o_back_set::on_create() {
    depth = backdrop_depth;
    R_add = 0;
}

void o_back_set::on_draw(eng::Draw& d) {
    const eng::ViewRect& v = room().view;
    draw_backdrop(d, v);
    draw_strips(d, v);
    draw_walls(d, v, colourless ? colour_n : eng::c_white);
    draw_decorations(d, v);
    if (on_shaft_drawn) on_shaft_drawn(d);
}

// In menu mode the decorations slide down as if the hero climbed; in play they stay put in
// the room and the camera passes them.
void o_back_set::on_step_end() {
    if (menu_mode && menu_mode()) R_add = process.rt->millis() / menu_scroll_millis_per_pixel;
}

void o_back_set::draw_decorations(eng::Draw& d, const eng::ViewRect& v) const {
    const double r = v.y - R_add;
    const double romby_y = R_add + std::round(r / decor_step) * decor_step - decor_step;
    // The daily shaft plays Classic's rules, whichever mode the menu's switch shows.
    const bool time = process.main && process.main->GAME_MODE == GameMode::time &&
                      room_traits(process.rt->room()).role != RoomRole::daily;
    const eng::SpriteId picture = time ? process.art.b_side_time : process.art.b_side_classic;
    // Down to the view's bottom, however tall the phone's screen makes it.
    for (double y = romby_y; y < v.y + v.h; y += decor_step) {
        d.sprite(picture, 0, decor_left_x, y, decor_scale, decor_scale, 0, eng::c_white, 1);
        d.sprite(picture, 0, decor_right_x, y, -decor_scale, decor_scale, 0, eng::c_white, 1);
    }
}
