#include "menus/buttons_screen.h"

#include <string>

#include "common/calendar.h"
#include "core/globals.h"
#include "core/main_control.h"
#include "core/palette.h"
#include "core/process.h"
#include "core/spring.h"
#include "engine/runtime.h"
#include "menus/advert_control.h"
#include "menus/buttons_corner.h"
#include "menus/fast_menu.h"
#include "menus/share_picture.h"
#include "menus/title.h"
#include "play/best_runs.h"
#include "play/control.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "save/save_map.h"
#include "save/save_store.h"
#include "services/services.h"
#include "services/sharing.h"

namespace {

constexpr int bounce_every = 120;
constexpr double bounce_start = 0.11, bounce_step = 0.01, bounce_wobble = 12;
constexpr int shop_visits_reminded = 3;  // the reminder stops after the fourth visit

// The menu screen's share button sits lower and smaller on a short screen, under the best score.
constexpr double share_drop = 14, share_short_drop = 16, share_short_factor = 0.5;

constexpr double award_text_shift = 116, award_text_rise = 2, award_text_alpha = 0.8;

constexpr double off_screen = -100;  // the top-left buttons place themselves

// The calendar stands left of the book, a little smaller than the row so that it keeps off the
// wall, with its date and the day's best under it; the drops are in the picture's pixels (it
// is 128 across).
constexpr double daily_dx = -150, daily_dy = 96, daily_factor = 0.8;
constexpr double daily_date_drop = 90, daily_best_drop = 124, daily_text_scale = 0.85;

eng::Room& room() { return process.rt->room(); }
o_MAIN_CONTROL& main_control() { return *process.main; }

}  // namespace

void ReminderBounce::step() {
    if (on && --countdown == 0) {
        countdown = bounce_every;
        timer = bounce_start;
    }
    if (timer < 1) {
        timer = jfx_timer_one(timer, bounce_step);
        value = jfx_spring(timer, 0.4, bounce_wobble);
    }
}

void visit_room(RoomRole visit) {
    o_MAIN_CONTROL& m = main_control();
    m.ROOM_PREV = room().name();
    if (run_state().at_menu) m.ROOM_MENU_ON = true;
    m.ROOM_LINE_STRING_DS = lines_to_text();
    room_trans(room_name(visit), false);
}

void go_home() {
    main_control().ROOM_PREV = room().name();
    if (!truth(sv_tutorial_get())) G.TUTORIAL = 0;
    room_trans(room_name(RoomRole::menu), true);
}

// ---------------------------------------------------------------- restart, play, home, book

void o_button_restart::on_create() { family_create(process.art.s_button_restart); }
void o_button_restart::action() { restart_room(); }

void o_button_play::on_create() { family_create(process.art.s_button_play); }

void o_button_play::action() { resume_run(); }

// A run that ended under its pause screen has nothing left to resume.
void resume_run() {
    if (run_over()) return;
    room().create<o_button_fast_menu>(off_screen, 0);
    blackscreen_off();
    room().world().set_update_rate(eng::frames_per_second);
}

void o_button_home::on_create() { family_create(process.art.s_button_home); }
void o_button_home::action() { go_home(); }

void o_button_book::on_create() { family_create(process.art.s_button_book); }

void o_button_book::action() {
    G.TUTORIAL = 1;
    room_trans(lesson_room(0), true);
}

// ---------------------------------------------------------------- the daily shaft

void o_button_daily::on_create() {
    family_create(process.art.s_button_daily);
    // The tutorial comes first: there is nothing to choose yet.
    if (truth(G.TUTORIAL)) destroy();
    look_at_the_calendar();
}

void o_button_daily::on_update() {
    family_update();
    image_xscale *= daily_factor;
    image_yscale *= daily_factor;
    look_at_the_calendar();
}

void o_button_daily::look_at_the_calendar() {
    day = today();
    best = sv_daily_best_get(day);
}

eng::Vec2 o_button_daily::place() const { return anchor(daily_dx, daily_dy); }

void o_button_daily::action() { start_daily_run(today()); }

void o_button_daily::on_draw(eng::Draw& d) {
    draw_self(d);
    const double s = image_xscale;
    using eng::HAlign, eng::VAlign;
    const Art& art = process.art;
    d.text(art.fn_credits_title, day_label(day), x, y + daily_date_drop * s, HAlign::centre, VAlign::middle,
           s * daily_text_scale, eng::c_white, 1);
    if (best > 0)
        d.text(art.fn_credits_title, "best " + std::to_string(best), x, y + daily_best_drop * s,
               HAlign::centre, VAlign::middle, s * daily_text_scale, c_yellow, 1);
}

// ---------------------------------------------------------------- settings and shop

void o_button_settings::on_create() { family_create(process.art.s_button_settings); }
void o_button_settings::action() { visit_room(RoomRole::settings); }

void o_button_shop::on_create() {
    family_create(process.art.s_button_shop);
    bounce.on = sv_remind_get() <= shop_visits_reminded;
}

void o_button_shop::on_update() {
    family_update();
    bounce.step();
    image_xscale *= bounce.value;
    image_yscale *= bounce.value;
}

void o_button_shop::action() {
    visit_room(RoomRole::shop);
    sv_remind_set(sv_remind_get() + 1);
}

// ---------------------------------------------------------------- watching the best run

namespace {

constexpr double watch_caption_drop = 44, watch_caption_scale = 0.4;
// The download button is a word in a rounded box, in the buttons' scale (0.5 at rest).
constexpr double download_w = 168, download_h = 48, download_text_scale = 0.7;
constexpr eng::Colour download_colour{74, 40, 82};

}  // namespace

std::string watched_board() {
    const o_control* control = run_controller();
    return control ? best_board_name(control->MODE_TYPE, control->DAY) : best_board_name(GameMode::classic);
}

void o_button_watch::on_create() { family_create(process.art.s_button_play); }

void o_button_watch::action() { watch_best_run(watched_board()); }

void o_button_watch::on_draw(eng::Draw& d) {
    draw_self(d);
    d.text(process.art.fn_score_type, "BEST RUN", x, y + watch_caption_drop * image_yscale * 2,
           eng::HAlign::centre, eng::VAlign::middle, watch_caption_scale * image_yscale * 2, eng::c_white, 1);
}

void o_button_download::on_create() {
    family_create(sprite_index);  // no picture: it draws its own box
    mask = eng::Mask::box(download_w, download_h);
}

void o_button_download::action() { download_best_run(watched_board()); }

void o_button_download::on_draw(eng::Draw& d) {
    const double s = image_yscale, half_w = download_w / 2 * s, half_h = download_h / 2 * s;
    d.rect(x - half_w + half_h, y - half_h, x + half_w - half_h, y + half_h, download_colour, 1);
    d.circle(x - half_w + half_h, y, half_h, download_colour, 1);
    d.circle(x + half_w - half_h, y, half_h, download_colour, 1);
    d.text(process.art.fn_score_type, "DOWNLOAD", x, y, eng::HAlign::centre, eng::VAlign::middle,
           download_text_scale * s, eng::c_white, 1);
}

// ---------------------------------------------------------------- share and like

void o_button_share::on_create() { family_create(process.art.s_button_share); }

void o_button_share::on_update() {
    family_update();
    if (ADD_PLACE && room().exists<o_THIS_IS_MENU>()) {
        image_xscale *= share_short_factor;
        image_yscale *= share_short_factor;
    }
}

eng::Vec2 o_button_share::place() const {
    if (!process.rt->room().exists<o_THIS_IS_MENU>()) return anchor(0, share_drop);
    return {anchor(0, 0).x, bottom_line() + (ADD_PLACE ? share_short_drop : 0)};
}

void o_button_share::action() { share_best_score(); }

void o_button_like::on_create() {
    family_create(process.art.s_button_like);
    if (truth(save_int(SAV_MAP(), "LIKE_B"))) destroy();
}

void o_button_like::action() {
    SAV_MAP()["LIKE_B"] = 1;
    const GameSettings& settings = process.settings;
    requestReview(services(), this_storefront(), {settings.review_page_ios, settings.review_page_android});
}

// ---------------------------------------------------------------- the award

// Where videos are served the button is offered only while one is ready; the answer that
// comes after its creation does not bring it back.
void o_button_award::on_create() {
    family_create(process.art.s_button_award);
    const o_FAST_MENU_CONTROL* menu = room().first<o_FAST_MENU_CONTROL>();
    if (services().has_videos() && !G.reward_loaded) destroy();
    if (menu && menu->COINS_AWARDED) destroy();
}

void o_button_award::on_update() {
    family_update();
    bounce.step();
    image_xscale *= bounce.value;
    image_yscale *= bounce.value;
}

// The video's reward reaches the award screen through the advert controller; with no videos
// (a desktop) the award is given at once.
void o_button_award::action() {
    if (services().has_videos()) {
        services().show_reward_video();
        return;
    }
    AD_reward_result(true);
    destroy();
}

void o_button_award::on_draw(eng::Draw& d) {
    draw_self(d);
    const double s = image_xscale;
    d.text(process.art.fn_score_share, "+" + std::to_string(award_coins), x - award_text_shift * s,
           y - award_text_rise, eng::HAlign::centre, eng::VAlign::middle, s * 0.5, eng::c_black,
           award_text_alpha);
}

void o_button_company::on_create() { family_create(process.art.s_button_company); }
