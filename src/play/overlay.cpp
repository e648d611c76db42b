/*
 * Finds the room's overlay by its parent kind and reads or switches its screen, black flag and
 * button state; with no overlay in the room, the queries answer none or false and the other calls
 * do nothing.
 */
#include "play/overlay.h"

#include "core/globals.h"
#include "core/process.h"
#include "engine/runtime.h"

o_par_overlay* overlay() { return process.rt->room().first<o_par_overlay>(); }

Screen overlay_screen() {
    const o_par_overlay* o = overlay();
    return o ? o->MENU : Screen::none;
}

bool menu_open() {
    const o_par_overlay* o = overlay();
    return o && o->button_toggle == MenuShown::open;
}

void blackscreen_on(Screen which) {
    if (o_par_overlay* o = overlay()) {
        o->black_toggle = true;
        o->MENU = which;
        o->button_toggle = MenuShown::open;
    }
}

void blackscreen_off() {
    if (o_par_overlay* o = overlay()) {
        o->black_toggle = false;
        o->MENU = Screen::none;
        o->button_toggle = MenuShown::closed;
    }
}

void delete_buttons() {
    if (o_par_overlay* o = overlay()) o->delete_buttons();
}
