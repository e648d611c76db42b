#include "tutorial/signs.h"

#include <string_view>

#include "core/globals.h"
#include "core/layout.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/room_table.h"
#include "core/sound.h"
#include "engine/draw.h"
#include "engine/runtime.h"
#include "play/control.h"
#include "presentation/effects.h"
#include "save/save_store.h"

namespace {

constexpr double sign_scale = 0.5;
constexpr double reason_rise = 96;
// In front of the play and the HUD, behind the overlay menu.
constexpr int sign_depth = -1100;

void start_sign(eng::Instance& sign, eng::SpriteId sprite) {
    sign.sprite_index = sprite;
    sign.image_xscale = sign.image_yscale = sign_scale;
    sign.depth = sign_depth;
    sign.timer[0] = sign_frames;
}

void centre_in_view(eng::Instance& sign) {
    const eng::ViewRect& v = sign.room().view;
    sign.x = view_centre_x;
    sign.y = v.y + v.h / 2;
}

// A transition under way is the player's own (home, a visit to the shop): a sign must not
// turn it towards another room. It waits instead, and goes on when the room is shown again,
// after a visit; a room left for good takes the sign with it.
bool wait_for_transition(eng::Instance& sign) {
    if (!room_fading()) return false;
    sign.timer[0] = 1;
    return true;
}

// The lesson after this room's, or, after the last, the first real run.
std::string_view next_room(const eng::Room& here) {
    const int lesson = room_traits(here).lesson;
    if (lesson == last_lesson) return room_name(RoomRole::classic);
    // The menu room's lesson is the first one, as r_tut_0's is.
    return lesson_room(lesson < 1 ? 1 : lesson + 1);
}

}  // namespace

void o_tut_good::on_create() {
    start_sign(*this, process.art.s_tut_good);
    s_play("sn_tut_good");
}

void o_tut_good::on_end_update() { centre_in_view(*this); }

void o_tut_good::on_timer(int n) {
    if (n != 0 || wait_for_transition(*this)) return;
    eng::Room& here = room();
    process.main->ROOM_PREV = here.name();
    const std::string_view next = next_room(here);
    if (room_traits(here).lesson == last_lesson) {
        sv_tutoral_done();
        G.TUTORIAL = -1;
        runtime().create_global<o_eff_lets_do>(0, 0);
    }
    room_trans(next, true);
}

void o_tut_bad::on_create() {
    start_sign(*this, process.art.s_tut_bad);
    // A success whose timer has not run yet is cancelled: the lesson failed after all.
    room().destroy_all<o_tut_good>();
    s_play("sn_tut_bad");
}

void o_tut_bad::on_end_update() { centre_in_view(*this); }

void o_tut_bad::on_timer(int n) {
    if (n == 0 && !wait_for_transition(*this)) restart_room();
}

void o_tut_bad::on_draw(eng::Draw& d) {
    draw_self(d);
    const o_control* control = run_controller();
    if (!control) return;
    d.text(process.art.fn_reason, control->REASON, x, y - reason_rise, eng::HAlign::centre,
           eng::VAlign::middle, sign_scale, eng::c_white, 1);
}
