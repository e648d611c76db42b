#include "menus/title.h"

#include "engine/runtime.h"
#include "menus/fast_menu.h"
#include "play/control.h"
#include "save/save_store.h"
#include "core/globals.h"
#include "core/layout.h"
#include "core/process.h"

namespace {

constexpr int arm_delay = 5;
constexpr int title_depth = -2100;  // over the dark overlay

}  // namespace

void o_THIS_IS_MENU::on_create() {
    depth = title_depth;
    if (o_par_overlay* m = overlay()) m->button_toggle = 1;
    timer[0] = arm_delay;
    const o_control* control = run_controller();
    my_score = sv_topscore_get(control ? control->MODE_TYPE : GameMode::classic);
}

void o_THIS_IS_MENU::on_timer(int n) {
    if (n == 0) armed = true;
}

void o_THIS_IS_MENU::on_draw(eng::Draw& d) {
    const double t = G.FMENU_SCALE * 0.4;
    const Screen shown = overlay_screen();
    if (shown != Screen::shop && shown != Screen::settings) {
        const eng::ViewRect& v = room().view;
        // The short-screen placement belongs to the menu buttons, which come with the menus.
        d.sprite(process.art.s_MAIN_LOGO, 0, view_centre_x, v.y + v.h / 2 - 160, t, t, 0, eng::c_white, 1);
    }
    // Removing itself is the one state change made here: the title goes once its menu has
    // shrunk away, which only drawing observes.
    if (armed && t == 0) destroy();
}
