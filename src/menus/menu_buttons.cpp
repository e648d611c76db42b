/*
 * Gives the menu buttons their shared behaviour: size, place, press feedback and the release
 * action. A kind calls family_create once, then family_update each frame, which follows the run
 * state's menu anchor and scale. Hits are tested against the place and scale left by the previous
 * frame, before the new ones are set.
 */
#include "menus/menu_buttons.h"

#include "core/globals.h"
#include "core/layout.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/sound.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "play/run_state.h"

namespace {

constexpr double pressed_factor = 1.4;
constexpr double bottom_gap = 64, bottom_gap_short = 34;

}  // namespace

double menu_button_scale(double scale_n) { return run_state().menu.scale * 0.5 * scale_n; }

bool short_screen(const eng::ViewRect& v) { return v.h <= short_screen_h; }

void o_par_menu_buttons::family_create(eng::SpriteId picture) {
    sprite_index = picture;
    const auto& sprites = runtime().manifest().sprites;
    if (picture >= 0 && picture < static_cast<int>(sprites.size()))
        mask = eng::Mask::box(sprites[picture].frame_w, sprites[picture].frame_h);
    // At scale 0 contains() refuses hits, so a new button cannot be pressed before its first
    // update has placed it.
    image_xscale = image_yscale = 0;
    depth = menu_buttons_depth;
    scale_n = 1;
    ADD_PLACE = short_screen(room().view) ? 1 : 0;
}

void o_par_menu_buttons::family_update() {
    const eng::InputSample& in = runtime().input();
    // A release during a fade would make a second choice over the one being carried out.
    if (in.released && contains(G.MB_X, G.MB_Y) && !room_fading()) {
        action();
        s_play("sn_button");
    }
    if (G.MB_LEFT && contains(G.MB_X, G.MB_Y))
        scale_n = eng::smooth_approach(scale_n, pressed_factor, 0.4);
    else if (scale_n != 1)
        scale_n = eng::smooth_approach(scale_n, 1, 0.3);
    // Set afresh each frame, so a factor that a kind multiplies in afterwards does not build up;
    // at menu scale 1 and scale_n 1.4 this gives 0.7.
    image_xscale = image_yscale = menu_button_scale(scale_n);
    const eng::Vec2 p = place();
    x = p.x;
    y = p.y;
}

eng::Vec2 o_par_menu_buttons::anchor(double dx, double dy) const {
    return {run_state().menu.x + dx, run_state().menu.y + dy};
}

double o_par_menu_buttons::bottom_line() const {
    const eng::ViewRect& v = room().view;
    return v.y + v.h - (ADD_PLACE ? bottom_gap_short : bottom_gap);
}

bool o_par_menu_buttons::contains(double px, double py) const {
    return image_xscale != 0 && eng::mask_contains(placed_mask(), px, py);
}
