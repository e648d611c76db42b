#include "menus/fast_menu.h"

#include <algorithm>
#include <string>

#include "common/calendar.h"
#include "common/version.h"
#include "core/layout.h"
#include "core/palette.h"
#include "core/process.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "menus/buttons_board.h"
#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "menus/menu_buttons.h"
#include "play/best_runs.h"
#include "play/blocks.h"
#include "play/control.h"
#include "play/run_state.h"
#include "presentation/effects.h"
#include "save/save_store.h"

namespace {

constexpr int overlay_depth = -2000;  // over the play scene and its HUD, under the buttons
constexpr double overlay_target = 0.9, overlay_rest_below = 0.89, overlay_fade = 0.08;

constexpr int back_from_award_delay = 30;
constexpr double award_burst_rise = 32;

// Where a screen's button is made: its first update puts it in its place.
constexpr double off_screen = -100;

// The game-over screen: the best score stands left of an 80-pixel gap on the centre line, the
// score right of it, and the crown left of the best score, 10 pixels further for each digit.
// The share button sits in the gap.
constexpr double gap_left = 152, gap_right = 232;
constexpr double digit_step = 10, crown_gap = 4, crown_after_one = 5;
constexpr double reason_rise = 200, numbers_rise = 16, crown_rise = 13, labels_drop = 32;
constexpr double daily_title_rise = 146;  // between the reason and the restart button
// The fonts are made at twice the size they show, so at scale 1 a text as wide as the view
// measures twice its width; none of the screens' texts comes near it.
constexpr double reason_wrap = 1000, text_wrap = 2 * view_w;

constexpr double coin_rise = 64, coin_scale = 0.5;

// The credits, below the switches; on a short screen the maker's mark and line sit higher.
constexpr double logo_drop = 202, logo_drop_short = 200;
constexpr double maker_drop = 256, maker_drop_short = 238, maker_scale = 0.7;

eng::Room& room() { return process.rt->room(); }

constexpr double rest_scale = 0.5;  // the screens' scale once the menu has sprung open
double screen_scale() { return run_state().menu.scale * rest_scale; }

// From a picture's origin to its right edge, at scale 1.
double right_of_origin(eng::SpriteId sprite) {
    const auto& sprites = process.rt->manifest().sprites;
    if (sprite < 0 || sprite >= static_cast<int>(sprites.size())) return 0;
    return sprites[sprite].frame_w - sprites[sprite].origin_x;
}

double half_width(eng::FontId font, const std::string& text) {
    return process.draw ? process.draw->text_width(font, text) / 2 : 0;
}

}  // namespace

void create_buttons() {
    room().create<o_button_shop>(off_screen, 0);
    room().create<o_button_settings>(off_screen, 0);
    room().create<o_button_home>(off_screen, 0);
    room().create<o_button_board>(off_screen, 0);
}

void open_pause_screen() {
    // A screen closed moments ago may still be shrinking away with its buttons.
    delete_buttons();
    room().world().set_update_rate(0);
    blackscreen_on(Screen::pause);
    create_buttons();
    room().create<o_button_play>(off_screen, 0);
}

void o_FAST_MENU_CONTROL::delete_buttons() { room().destroy_all<o_par_menu_buttons>(); }

void o_FAST_MENU_CONTROL::run_started() { room().create<o_button_fast_menu>(off_screen, 0); }

void o_FAST_MENU_CONTROL::run_ended() { room().destroy_all<o_button_fast_menu>(); }

void o_FAST_MENU_CONTROL::on_create() {
    depth = overlay_depth;
    shop.prepare();
}

void o_FAST_MENU_CONTROL::on_update() {
    if (MENU == Screen::shop) shop.update(*this);
    shop.pop_spring();
    if (MENU == Screen::award && runtime().input().pressed) press_award_screen();
}

void o_FAST_MENU_CONTROL::on_timer(int n) {
    if (n == 0) open_game_over_screen();
    if (n == 3) open_pause_screen();
}

void o_FAST_MENU_CONTROL::open_game_over_screen() {
    delete_buttons();
    room().create<o_button_restart>(off_screen, 0);
    o_control* control = run_controller();
    if (control) control->ending = RunEnding::game_over_shown;
    MENU = Screen::game_over;
    black_toggle = true;
    button_toggle = MenuShown::open;
    create_buttons();
    room().create<o_button_award>(off_screen, 0);
    room().create<o_button_share>(off_screen, 0);
    if (best_run_kept(watched_board())) room().create<o_button_watch>(off_screen, 0);
    if (best_run_downloadable(watched_board())) room().create<o_button_download>(off_screen, 0);
    if (!control) return;
    const std::string best = std::to_string(control->SCORE_TOP);
    SC_W = half_width(process.art.fn_final_score, std::to_string(control->SCORE));
    SCT_W = half_width(process.art.fn_final_score, best);
    SC_T_CHAR = static_cast<int>(best.size());
    MY_REASON = control->REASON;
}

void o_FAST_MENU_CONTROL::open_award_screen() {
    delete_buttons();
    MENU = Screen::award;
    COINS_AWARDED = 1;
    award = Award::waiting;
    room().create<o_eff_reward_explosion>(view_centre_x, run_state().menu.y - award_burst_rise);
}

void o_FAST_MENU_CONTROL::press_award_screen() {
    if (award == Award::waiting) take_award();
}

void o_FAST_MENU_CONTROL::take_award() {
    award = Award::taken;
    // While coloured blocks are about the run is still alive: back to its pause screen.
    if (room().exists<o_block_colour>())
        timer[3] = back_from_award_delay;
    else
        timer[0] = back_from_award_delay;
    button_toggle = MenuShown::closed;
    sv_coins_set(sv_coins_get() + award_coins);
    sv_update();
    if (o_control* control = run_controller()) control->COINS = sv_coins_get();
}

double o_FAST_MENU_CONTROL::crown_x() const {
    const o_control* control = process.rt->room().first<o_control>();
    const bool begins_with_one = control && std::to_string(control->SCORE_TOP).front() == '1';
    return gap_left - digit_step * SC_T_CHAR - crown_gap + (begins_with_one ? crown_after_one : 0);
}

// ---------------------------------------------------------------- drawing

void o_FAST_MENU_CONTROL::on_draw(eng::Draw& d) {
    draw_dark_overlay(d);
    switch (MENU) {
        case Screen::game_over: draw_game_over(d); break;
        case Screen::award: draw_award(d); break;
        case Screen::settings: draw_credits(d); break;
        case Screen::shop: shop.draw(d); break;
        case Screen::pause:
        case Screen::none: break;
    }
}

void o_FAST_MENU_CONTROL::on_step_end() {
    if (black_toggle) {
        if (black_alpha < overlay_rest_below)
            black_alpha = eng::smooth_approach(black_alpha, overlay_target, 0.15);
    } else if (black_alpha != 0) {
        black_alpha = eng::Approach(black_alpha, 0, overlay_fade);
    }
}

void o_FAST_MENU_CONTROL::draw_dark_overlay(eng::Draw& d) const {
    if (!black_toggle) return;
    const eng::ViewRect& v = room().view;
    d.rect(v.x, v.y, v.x + v.w, v.y + v.h, eng::c_black, black_alpha);
}

void o_FAST_MENU_CONTROL::draw_game_over(eng::Draw& d) const {
    const o_control* control = process.rt->room().first<o_control>();
    if (!control) return;
    using eng::HAlign, eng::VAlign;
    const Art& art = process.art;
    const double s = screen_scale(), y = run_state().menu.y;
    const std::string best = std::to_string(control->SCORE_TOP);
    d.text(art.fn_reason, MY_REASON, view_centre_x, y - reason_rise, HAlign::centre, VAlign::middle, s,
           eng::c_white, 1, reason_wrap);
    // Each label lines up with the outer edge of its number or, when it is the wider of the
    // two, with the gap's edge, so that it never runs under the share button. Both are taken at
    // the resting scale, so the labels keep their places while the screen springs.
    const double score_label = d.text_width(art.fn_score_type, "SCORE") * rest_scale;
    const double best_label = d.text_width(art.fn_score_type, "BEST SCORE") * rest_scale;
    d.text(art.fn_score_type, "SCORE", gap_right + std::max(SC_W, score_label), y + labels_drop,
           HAlign::right, VAlign::middle, s, eng::c_white, 1, text_wrap);
    d.text(art.fn_final_score, best, gap_left, y - numbers_rise, HAlign::right, VAlign::middle, s, c_yellow,
           1, text_wrap);
    // The rule places the crown's right side, 4 pixels short of the digits; the picture's own
    // origin is its centre, where the HUD and the title want it.
    d.sprite(art.s_top_crown, 0, crown_x() - right_of_origin(art.s_top_crown) * s, y - crown_rise, s, s, 0,
             eng::c_white, 1);
    d.text(art.fn_score_type, "BEST SCORE", gap_left - std::max(SCT_W, best_label), y + labels_drop,
           HAlign::left, VAlign::middle, s, eng::c_white, 1, text_wrap);
    d.text(art.fn_final_score, std::to_string(control->SCORE), gap_right, y - numbers_rise, HAlign::left,
           VAlign::middle, s, eng::c_white, 1, text_wrap);
    // A daily run's best is its day's, and the screen says which day.
    if (control->MODE_TYPE == GameMode::daily)
        d.text(art.fn_credits_title, "Daily Vorlin, " + day_label(control->DAY), view_centre_x,
               y - daily_title_rise, HAlign::centre, VAlign::middle, s, c_yellow, 1, text_wrap);
}

void o_FAST_MENU_CONTROL::draw_award(eng::Draw& d) const {
    const double s = screen_scale();
    d.sprite(process.art.s_large_top_coin, 0, view_centre_x, run_state().menu.y - coin_rise, s * coin_scale,
             s * coin_scale, 0, eng::c_white, 1);
    d.text(process.art.fn_final_score, "+" + std::to_string(award_coins), view_centre_x, run_state().menu.y,
           eng::HAlign::centre, eng::VAlign::middle, s, c_yellow, 1, text_wrap);
}

void o_FAST_MENU_CONTROL::draw_credits(eng::Draw& d) const {
    struct Line {
        eng::FontId font;
        std::string text;
        eng::Colour colour;
        double drop;
    };
    const Art& art = process.art;
    const GameSettings& settings = process.settings;
    const bool is_short = short_screen(room().view);
    const double s = screen_scale(), y = run_state().menu.y;
    const Line lines[] = {
        {art.fn_credits_title, "Programming & Game Design", colour_n, 64},
        {art.fn_credits_name, settings.credit_programming, eng::c_white, 86},
        {art.fn_credits_title, "Art & Game Design", colour_n, 123},
        {art.fn_credits_name, settings.credit_art, eng::c_white, 145},
    };
    for (const Line& l : lines)
        d.text(l.font, l.text, view_centre_x, y + l.drop, eng::HAlign::centre, eng::VAlign::middle, s,
               l.colour, 1, text_wrap);
    d.sprite(art.s_button_company, 0, view_centre_x, y + (is_short ? logo_drop_short : logo_drop), s, s, 0,
             eng::c_white, 1);
    d.text(art.fn_credits_title, settings.maker_line + " v." + GAME_VERSION, view_centre_x,
           y + (is_short ? maker_drop_short : maker_drop), eng::HAlign::centre, eng::VAlign::middle,
           s * maker_scale, colour_n, 1, text_wrap);
}
