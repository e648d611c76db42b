#include "core/main_control.h"

#include "common/calendar.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/process.h"
#include "core/room_table.h"
#include "core/sound.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "save/save_store.h"

namespace {

constexpr double transition_step = 0.08;
constexpr double first_time_fade_step = 0.05;
constexpr int first_time_hold = 30;
constexpr int cover_depth = -100000;  // over everything the late pass draws
constexpr long quit_confirm_frames = 120;

}  // namespace

void o_MAIN_CONTROL::on_create() {
    process.main = this;
    sv_load(process.save_dir);
    G.TUTORIAL = sv_tutorial_get();
    G.SOUND_ON = sv_sound_get(false);
    G.MUSIC_ON = sv_sound_get(true);
    music_start();
    timer[0] = first_time_hold;
    G.SOUND_VOLUME_MAP.clear();
    depth = cover_depth;
}

void o_MAIN_CONTROL::on_timer(int n) {
    if (n == 0) FIRST_TIME = false;
}

void o_MAIN_CONTROL::on_update() {
    const eng::InputSample& in = runtime().input();
    // A press or a room change means the player went on playing: an Esc pressed after that
    // asks again rather than quitting.
    if (in.pressed || fade != Fade::none) quit_asked_at_.reset();
    if (in.key_pressed_now(Key::BACK)) back_key();
    if (in.key_pressed_now(Key::ESCAPE)) escape_key();
    if (in.key_pressed_now(Key::P) && answer_pause_key) answer_pause_key();
    if (in.interrupted) interrupted();
    if (!FIRST_TIME) FIRST_TIME_ALPHA = eng::Approach(FIRST_TIME_ALPHA, 0, first_time_fade_step);
}

void o_MAIN_CONTROL::back_key() {
    if (!answer_back_key || !answer_back_key()) runtime().quit();
}

// Esc is the back key, except where the back key would quit: a desktop player presses Esc
// by habit, so there a first press only asks, and a second within two seconds quits.
void o_MAIN_CONTROL::escape_key() {
    if (answer_back_key && answer_back_key()) return;
    if (quit_asked())
        runtime().quit();
    else
        quit_asked_at_ = runtime().frame();
}

bool o_MAIN_CONTROL::quit_asked() const {
    return quit_asked_at_ && runtime().frame() - *quit_asked_at_ <= quit_confirm_frames;
}

void o_MAIN_CONTROL::interrupted() {
    if (answer_interruption) answer_interruption();
}

void o_MAIN_CONTROL::cover(eng::Draw& d, double alpha) const {
    const eng::ViewRect& v = room().view;
    d.rect(v.x - 2, v.y - 2, v.x + v.w + 2, v.y + v.h + 2, eng::c_black, alpha);
}

void o_MAIN_CONTROL::on_step_end() {
    if (fade == Fade::none) return;
    if (black_alpha == 1 && fade == Fade::darkening) {
        fade = Fade::clearing;
        // The daily room is built on its day's seed, also when it is started again.
        const std::string_view next = my_room == restart_token ? runtime().room().name() : my_room;
        if (room_traits(next).role == RoomRole::daily) runtime().seed_next_room(daily_seed(DAILY_DAY));
        if (my_room == restart_token)
            runtime().restart_room();
        else
            runtime().goto_room(my_room);
    } else if (fade == Fade::clearing) {
        black_alpha = eng::Approach(black_alpha, 0, transition_step);
        if (black_alpha == 0) {
            fade = Fade::none;
            visible = false;
            my_room.clear();
        }
    } else {
        black_alpha = eng::Approach(black_alpha, 1, transition_step);
    }
}

void o_MAIN_CONTROL::on_late_draw(eng::Draw& d) {
    if (fade != Fade::none) cover(d, black_alpha);
    if (FIRST_TIME_ALPHA > 0) cover(d, FIRST_TIME_ALPHA);
}

void room_trans(std::string_view target, bool discard) {
    if (discard) process.rt->room().persistent = false;
    o_MAIN_CONTROL& m = *process.main;
    m.fade = Fade::darkening;
    m.my_room = target;
    m.visible = true;
}

bool room_fading() { return process.main && process.main->fade != Fade::none; }
