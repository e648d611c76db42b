#include "menus/buttons_corner.h"

#include "core/globals.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/sound.h"
#include "engine/runtime.h"
#include "menus/board_screen.h"
#include "menus/buttons_screen.h"
#include "menus/fast_menu.h"
#include "menus/menu_buttons.h"
#include "play/control.h"
#include "play/run_state.h"
#include "save/save_store.h"

namespace {

constexpr double corner_x = 50, corner_drop = 25;
constexpr double corner_scale = 0.5;
constexpr double opacity_idle = 0.75, opacity_pressed = 1;

bool within(const eng::Instance& b, double px, double py) {
    return eng::mask_contains(b.placed_mask(), px, py);
}

}  // namespace

void TopLeftButton::corner_create(eng::SpriteId picture) {
    sprite_index = picture;
    image_xscale = image_yscale = corner_scale;
    depth = menu_buttons_depth;
    opacity = opacity_idle;
    const auto& sprites = runtime().manifest().sprites;
    if (picture >= 0 && picture < static_cast<int>(sprites.size()))
        mask = eng::Mask::box(sprites[picture].frame_w, sprites[picture].frame_h);
}

// After the bodies and the camera have moved. A press and its release in the same frame are a
// tap, which counts like a slower one.
void TopLeftButton::on_end_update() {
    x = corner_x;
    y = room().view.y + corner_drop;
    const eng::InputSample& in = runtime().input();
    if (in.pressed && within(*this, G.MB_X, G.MB_Y)) opacity = opacity_pressed;
    if (in.released && opacity == opacity_pressed) {
        if (within(*this, G.MB_X, G.MB_Y)) {
            s_play("sn_button");
            use();
        } else {
            opacity = opacity_idle;
        }
    }
}

void TopLeftButton::on_draw(eng::Draw& d) {
    d.sprite(sprite_index, 0, x, y, corner_scale, corner_scale, 0, eng::c_white, opacity);
}

void o_button_fast_menu::on_create() { corner_create(process.art.s_button_fast_menu); }

void o_button_fast_menu::use() {
    if (run_over()) return;
    open_pause_screen();
    destroy();
}

void o_button_fast_back::on_create() { corner_create(process.art.s_button_fast_back); }

void o_button_fast_back::use() {
    const eng::ViewRect& v = room().view;
    run_state().menu.y = v.y + v.h / 2;
    o_MAIN_CONTROL& m = *process.main;
    const std::string here = room().name();
    room_trans(m.ROOM_PREV, true);
    m.ROOM_PREV = here;
    destroy();
}

bool answer_back_key() {
    // While the view fades to another room the key has nothing left to answer; quitting then
    // would take a second press meant for the screen being left.
    if (room_fading()) return true;
    if (close_board_screen()) return true;
    eng::Room& room = process.rt->room();
    if (auto* pause = room.first<o_button_fast_menu>()) {
        pause->use();
        return true;
    }
    if (auto* back = room.first<o_button_fast_back>()) {
        back->use();
        return true;
    }
    if (room.exists<o_button_home>()) {
        go_home();
        return true;
    }
    // The award screen has no home button: the key is a press on it, and quitting there would
    // lose a reward already granted.
    if (auto* menu = room.first<o_FAST_MENU_CONTROL>(); menu && menu->MENU == Screen::award) {
        menu->press_award_screen();
        return true;
    }
    // Between a run's end and its game-over screen, or under a lesson's failure sign, the key
    // goes home as that screen's home button would, instead of quitting mid-way.
    if (run_over()) {
        go_home();
        return true;
    }
    return false;
}

void answer_pause_key() {
    if (room_fading()) return;
    // A card open over the pause screen takes the key, as it takes any press.
    if (close_board_screen()) return;
    eng::Room& room = process.rt->room();
    if (auto* pause = room.first<o_button_fast_menu>())
        pause->use();
    else if (overlay_screen() == Screen::pause && room.exists<o_button_play>())
        resume_run();
}

// Unlike the back key this answers during a fade too: the fade into a new run is already
// part of it. The save is written wherever the player is, since a browser tab or a phone app
// may be ended in the background: a skin chosen in the shop, say, waits for no room end.
void answer_interruption() {
    if (auto* pause = process.rt->room().first<o_button_fast_menu>()) pause->use();
    sv_update();
}
