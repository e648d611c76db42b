#include "menus/fast_menu.h"

#include "menus/menu_buttons.h"

#include "engine/mathx.h"
#include "engine/runtime.h"
#include "play/control.h"
#include "core/globals.h"
#include "core/process.h"

namespace {

constexpr int overlay_depth = -2000;  // over the play scene and its HUD, under the buttons
constexpr double overlay_target = 0.9, overlay_rest_below = 0.89, overlay_fade = 0.08;

}  // namespace

void create_buttons() {}

void o_FAST_MENU_CONTROL::delete_buttons() { room().destroy_all<o_par_menu_buttons>(); }

void o_FAST_MENU_CONTROL::on_create() {
    depth = overlay_depth;
    shop.prepare();
}

void o_FAST_MENU_CONTROL::on_update() {
    if (MENU == Screen::shop) shop.update(*this);
    shop.pop_spring();
}

void o_FAST_MENU_CONTROL::on_timer(int n) {
    if (n != 0) return;
    // The game-over screen.
    delete_buttons();
    o_control* control = run_controller();
    if (control) control->END = 2;
    MENU = Screen::game_over;
    black_toggle = 1;
    button_toggle = 1;
    create_buttons();
    if (control) MY_REASON = control->REASON;
}

void o_FAST_MENU_CONTROL::on_draw(eng::Draw& d) {
    // The overlay's fade lives in drawing, as a presentation value.
    if (black_toggle) {
        if (black_alpha < overlay_rest_below)
            black_alpha = eng::smooth_approach(black_alpha, overlay_target, 0.15);
        const eng::ViewRect& v = room().view;
        d.rect(v.x, v.y, v.x + v.w, v.y + v.h, eng::c_black, black_alpha);
    } else if (black_alpha != 0) {
        black_alpha = eng::Approach(black_alpha, 0, overlay_fade);
    }
    if (MENU == Screen::shop) shop.draw(d);
}
