#include "presentation/back_set.h"

#include <cmath>

#include "common/game_mode.h"
#include "core/palette.h"
#include "engine/runtime.h"
#include "core/globals.h"
#include "core/process.h"
#include "core/main_control.h"

namespace {

constexpr int backdrop_depth = 1000;  // behind everything else of the room

// The walls are 7 pixels of each side of the view; the strips run beside their inner faces.
constexpr double wall_width = 7;
constexpr double strip_width = 52;    // to just past the decorations
constexpr double strip_shade = 0.25;  // black over the backdrop, a shade darker

// Side decorations: half-size pictures standing one above the other every 220 pixels.
constexpr double decor_scale = 0.5;
constexpr double decor_left_x = 23;
constexpr double decor_right_x = 361;  // mirrored, so it reaches back towards the centre
constexpr double decor_step = 220;
constexpr double menu_scroll_millis_per_pixel = 24;

// The backdrop belongs to the view, not the room: the decorations show the climb.
void draw_backdrop(eng::Draw& d, const eng::ViewRect& v) {
    const auto& sprites = process.rt->manifest().sprites;
    const eng::SpriteId back = process.art.b_main_back;
    if (back < 0 || back >= static_cast<int>(sprites.size())) return;
    const double sx = v.w / sprites[back].frame_w;
    const double sy = v.h / sprites[back].frame_h;
    d.sprite(back, 0, 0, v.y, sx, sy, 0, eng::c_white, 1);
}

void draw_strips(eng::Draw& d, const eng::ViewRect& v) {
    const double bottom = v.y + v.h;
    const double right_face = v.w - wall_width;
    d.rect(wall_width, v.y, wall_width + strip_width, bottom, eng::c_black, strip_shade);
    d.rect(right_face - strip_width, v.y, right_face, bottom, eng::c_black, strip_shade);
}

void draw_walls(eng::Draw& d, const eng::ViewRect& v, eng::Colour tint) {
    const double bottom = v.y + v.h;
    d.rect(0, v.y, wall_width, bottom, tint, 1);
    d.rect(v.w - wall_width, v.y, v.w, bottom, tint, 1);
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
    draw_walls(d, v, colourless == 1 ? colour_n : eng::c_white);
    draw_decorations(d, v);
    if (on_shaft_drawn) on_shaft_drawn(d);
}

void o_back_set::draw_decorations(eng::Draw& d, const eng::ViewRect& v) {
    // In menu mode the decorations slide down as if the hero climbed; in play they stay put
    // in the room and the camera passes them.
    if (truth(G.GEN)) R_add = process.rt->millis() / menu_scroll_millis_per_pixel;
    const double r = v.y - R_add;
    const double romby_y = R_add + std::round(r / decor_step) * decor_step - decor_step;
    const bool time = process.main && process.main->GAME_MODE == GameMode::time;
    const eng::SpriteId picture = time ? process.art.b_side_time : process.art.b_side_classic;
    // Down to the view's bottom, however tall the phone's screen makes it.
    for (double y = romby_y; y < v.y + v.h; y += decor_step) {
        d.sprite(picture, 0, decor_left_x, y, decor_scale, decor_scale, 0, eng::c_white, 1);
        d.sprite(picture, 0, decor_right_x, y, -decor_scale, decor_scale, 0, eng::c_white, 1);
    }
}
