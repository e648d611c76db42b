/*
 * Sets the overlay menu to open and draws the logo, best score and crown at a size that follows
 * the menu's scale. Creation starts a timer, the timer arms the object, and once armed it destroys
 * itself at the first step end where that scale is exactly 0. Nothing is drawn while the shop or
 * settings screen shows.
 */
#include "menus/title.h"

#include <string>

#include "core/layout.h"
#include "core/palette.h"
#include "core/process.h"
#include "engine/runtime.h"
#include "menus/buttons_screen.h"
#include "menus/menu_buttons.h"
#include "play/control.h"
#include "play/run_state.h"
#include "save/save_store.h"

namespace {

constexpr int arm_delay = 5;
constexpr double logo_rise = 160, logo_rise_short = 128;
// The best score and its crown stand over the share button, closer to it on a short screen.
constexpr double score_rise = 48, crown_rise = 70;
constexpr double short_factor = 0.7, short_score_drop = 24, short_crown_drop = 30;

// The logo's scale follows the overlay menu's.
double title_scale() { return run_state().menu.scale * 0.4; }

}  // namespace

void o_THIS_IS_MENU::on_create() {
    depth = menu_buttons_depth;
    if (o_par_overlay* m = overlay()) m->button_toggle = MenuShown::open;
    timer[0] = arm_delay;
    const o_control* control = run_controller();
    my_score = sv_topscore_get(control ? control->MODE_TYPE : GameMode::classic);
}

void o_THIS_IS_MENU::on_timer(int n) {
    if (n == 0) armed = true;
}

// Without the wait for armed, a title created while the menu's scale is still 0 would be destroyed
// at once.
void o_THIS_IS_MENU::on_step_end() {
    if (armed && title_scale() == 0) destroy();
}

void o_THIS_IS_MENU::on_draw(eng::Draw& d) {
    const double t = title_scale();
    const Screen shown = overlay_screen();
    if (shown != Screen::shop && shown != Screen::settings) {
        const eng::ViewRect& v = room().view;
        const o_par_menu_buttons* any_button = room().first<o_par_menu_buttons>();
        // With no menu button in the room, the tall layout is used.
        const bool is_short = any_button && any_button->ADD_PLACE;
        const Art& art = process.art;
        d.sprite(art.s_MAIN_LOGO, 0, view_centre_x, v.y + v.h / 2 - (is_short ? logo_rise_short : logo_rise),
                 t, t, 0, eng::c_white, 1);
        if (const o_button_share* share = room().first<o_button_share>()) {
            const double k = is_short ? short_factor : 1;
            // On a short screen the score stands 48 - 24 = 24 above the share button's y and the
            // crown 70 - 30 = 40.
            const double a = is_short ? short_score_drop : 0, b = is_short ? short_crown_drop : 0;
            d.text(art.fn_final_score, std::to_string(my_score), view_centre_x, share->y - score_rise + a,
                   eng::HAlign::centre, eng::VAlign::middle, t * k, c_yellow, 1);
            d.sprite(art.s_top_crown, 0, view_centre_x, share->y - crown_rise + b, t * k, t * k, 0,
                     eng::c_white, 1);
        }
    }
}
