#include "play/control.h"

#include <cmath>
#include <string>

#include "core/globals.h"
#include "core/layout.h"
#include "core/main_control.h"
#include "core/palette.h"
#include "core/process.h"
#include "core/room_table.h"
#include "core/sound.h"
#include "core/spring.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "play/best_runs.h"
#include "play/blocks.h"
#include "play/colour_marks.h"
#include "play/colours.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/lesson.h"
#include "play/overlay.h"
#include "play/pickups.h"
#include "play/run_state.h"
#include "presentation/back_set.h"
#include "save/save_store.h"
#include "services/achievements.h"
#include "services/services.h"

namespace {

constexpr double point_height = 1024;
constexpr int registry_refresh = 30;
// A run whose goal is at the top opens on it for a while, then pans down to the hero.
constexpr int goal_shown_frames = 120, goal_pan_frames = 200;
constexpr double limit_step = 64, limit_slack = 128;
constexpr double menu_park_offset = 16;
constexpr int hud_depth = -1000;

// Where the HUD stands: the rope slots in a row near the view's top, and a line near its bottom
// with the score in the middle, the running perk at the left and the coins at the right. The
// perk's seconds and the coins' count stand a little below that line.
struct HudLayout {
    double slot_row_shift;  // for each slot, the row starts this much further left of the centre
    double slot_step;       // from one slot to the next; the first stands one step in
    double slot_top;        // below the view's top
    double bottom_gap;      // the line, above the view's bottom
    double figure_drop;     // the perk's seconds and the coins' count, below the line
    double perk_seconds_x, perk_icon_x;
    double coin_icon_x, coins_right_x;
    double scale;  // of every picture and text
};
constexpr HudLayout hud{.slot_row_shift = 16,
                        .slot_step = 24,
                        .slot_top = 40,
                        .bottom_gap = 60,
                        .figure_drop = 32,
                        .perk_seconds_x = 34,
                        .perk_icon_x = 50,
                        .coin_icon_x = 334,
                        .coins_right_x = 350,
                        .scale = 0.5};

constexpr double line_x = 17;

eng::Room& room() { return process.rt->room(); }

RunState the_run;

}  // namespace

RunState& run_state() { return the_run; }

void reset_run_state(bool at_menu) {
    the_run = RunState{};
    the_run.at_menu = at_menu;
}

o_control* run_controller() { return room().first<o_control>(); }

bool lesson_run() {
    const o_control* control = run_controller();
    return control && control->run().lesson;
}

bool watched_run() {
    const o_control* control = run_controller();
    return control && control->run().watched;
}

bool run_counts() {
    const o_control* control = run_controller();
    return control && !control->run().lesson && !control->run().watched && !control->DEV_RUN;
}

bool run_over() {
    const o_control* control = run_controller();
    return control && control->ending != RunEnding::playing;
}

bool run_held() { return room().world().update_rate() == 0; }

void mark_dev_run() {
    process.dev_keys_acted = true;
    if (o_control* control = run_controller()) control->DEV_RUN = true;
}

void restart_room() {
    eng::Room& here = room();
    here.persistent = false;
    std::string_view target = room_name(RoomRole::classic);
    if (const o_control* control = run_controller(); control && control->MODE_TYPE == GameMode::time)
        target = room_name(RoomRole::time);
    if (const o_par_lesson* l = lesson(); l && l->first_lesson_due()) target = lesson_room(0);
    // The shop and settings rooms keep the way back to the room they were visited from.
    if (!is_visit(room_traits(here).role)) process.main->ROOM_PREV = here.name();
    // Started again after midnight, a daily run is the new day's.
    if (room_traits(here).role == RoomRole::daily) process.main->DAILY_DAY = today();
    if (room_traits(here).role == RoomRole::menu)
        room_trans(target, true);
    else
        room_trans(restart_token, true);
}

void start_daily_run(std::uint32_t day) {
    process.main->ROOM_PREV = room().name();
    process.main->DAILY_DAY = day;
    room_trans(room_name(RoomRole::daily), true);
}

void indicator_blob() {
    if (o_control* c = run_controller()) c->indi_scale_timer = process.rt->rng().real(0.01, 0.02);
}

void o_control::on_create() {
    depth = hud_depth;
    const eng::ViewRect v = room().view;
    SCORE_TOP = sv_topscore_get(MODE_TYPE);
    COINS = sv_coins_get();
    LIMIT = room().height() - v.h;
    const bool menu_room = room().exists<o_par_title>();
    const o_hero* hero = room().first<o_hero>();
    const double hero_y = hero ? hero->y : 0;
    // Every run, from the menu or restarted, starts from the view the menu parks: a view
    // starting elsewhere swoops to the hero and drags LIMIT down with it.
    const double parked = hero_y - v.h / 2 - menu_park_offset;
    v_gen_y = menu_room ? parked : 0;
    y_shop = hero_y - v.h / 2;
    // The shop and settings screens' view from the start: a wall segment checks the view in the
    // first frame, and one far below it then climbs away from the bottom of a tall parked view.
    room().view.y = parked_view_top(parked);
    traits = &room_traits(room());
    timer[0] = registry_refresh;
    if (o_back_set* back = room().first<o_back_set>()) {
        back->on_shaft_drawn = [](eng::Draw& d) {
            if (const o_control* control = run_controller()) control->draw_height_markers(d);
        };
        back->menu_mode = [] { return run_state().at_menu; };
    }

    reset_run_state(menu_room);
    G.MB_LEFT = false;
    G.MB_X = G.MB_Y = 0;
}

void o_control::on_begin_update() {
    const eng::InputSample& in = runtime().input();
    G.MB_LEFT = in.held;
    G.MB_X = runtime().pointer_room_x();
    G.MB_Y = runtime().pointer_room_y();
}

void o_control::menu_spring() {
    eng::ViewRect& v = room().view;
    if (menu_open()) {
        if (fmenu_timer < 1) {
            fmenu_timer = jfx_timer_one(fmenu_timer, 0.02);
            fmenu_y = spring_pop(fmenu_timer);
            run_state().menu.y = v.y + v.h / 2;
            run_state().menu.scale = fmenu_y;
        }
    } else if (fmenu_timer != 0) {
        fmenu_timer = eng::Approach(fmenu_timer, 0, 0.1);
        fmenu_y = eng::Approach(fmenu_y, 0, 0.2);
        run_state().menu.scale = fmenu_y;
        if (fmenu_timer == 0) delete_buttons();
    }
}

void o_control::cull_below_limit() {
    const double bottom = LIMIT + room().view.h;
    room().each<o_block_colour>([&](o_block_colour& b) {
        if (!b.clamped && b.y > bottom) b.destroy();
    });
    room().each<o_par_collect>([&](o_par_collect& p) {
        if (p.y > bottom) p.destroy();
    });
}

void o_control::camera() {
    eng::ViewRect& v = room().view;
    v.x = 0;
    const o_hero* hero = room().first<o_hero>();
    if (!run_state().at_menu) {
        if (!hero) return;
        const double follow = hero->y - v.h / 2;
        if (camera_stage == CameraStage::on_goal) {
            v.y = -v.h / 2;
        } else if (camera_stage == CameraStage::panning_down) {
            v.y = eng::Approach(v.y, follow, 10);
        } else {
            v.y = eng::smooth_approach(v.y, follow, 0.3);
            if (v.y > LIMIT) {
                if (!VIEW_FAST) V_SPD = eng::Approach(V_SPD, 0.5, 0.01);
                v.y = eng::smooth_approach(v.y, LIMIT, V_SPD);
            }
            if (v.y < LIMIT - limit_slack) {
                LIMIT -= limit_step;
                if (!run_.lesson) cull_below_limit();
            }
        }
    } else if (camera_stage == CameraStage::following) {
        v.y = parked_view_top(v_gen_y);
    }
}

double o_control::parked_view_top(double elsewhere) const {
    const Screen shown = overlay_screen();
    if (shown == Screen::shop) return y_shop + shop_view_offset;
    if (shown == Screen::settings) return settings_view_top;
    return elsewhere;
}

void o_control::indicator_spring() {
    if (indi_scale_timer < 1) {
        indi_scale_timer = jfx_timer_one(indi_scale_timer, 0.02);
        indi_scale_n = spring_pop(indi_scale_timer);
    }
}

void o_control::on_update() {
    menu_spring();
    if (!run_held()) {
        perks_countdown();
        colour_dance();
    }
    camera();
    indicator_spring();
}

void o_control::on_end_update() {
    o_hero* hero = room().first<o_hero>();
    if (!hero || hero->y >= SCORE_PLACE) return;
    if (MODE_TYPE == GameMode::time) hero->LIFE_TIMER = life_time_frames;
    SCORE = eng::add_saturating(SCORE, 1);
    if (!DEV_RUN && !run_.watched) ACH_post_ach_score(services(), SCORE);
    SCORE_PLACE -= point_height;
    if (SCORE > SCORE_TOP) store_best(SCORE);
    s_play("sn_score");
}

bool o_control::timers_held() const { return run_held(); }

void o_control::on_timer(int n) {
    switch (n) {
        case 0:
            timer[0] = registry_refresh;
            lines_update();
            break;
        case 1: VIEW_FAST = true; break;
        case 2:
            LIMIT = room().height() - room().view.h;
            if (camera_stage == CameraStage::on_goal) {
                camera_stage = CameraStage::panning_down;
                timer[2] = goal_pan_frames;
            } else {
                camera_stage = CameraStage::following;
            }
            break;
        default: break;
    }
}

void o_control::on_room_start() {
    eng::ViewRect& v = room().view;
    if (menu_open()) run_state().menu.y = v.y + v.h / 2;
    COINS = sv_coins_get();
    o_MAIN_CONTROL& main = *process.main;
    if (is_visit(room_traits(main.ROOM_PREV).role)) {
        lines_from_text(main.ROOM_LINE_STRING_DS);
        run_state().perks = perks_kept_;
        if (!main.ROOM_MENU_ON) run_state().at_menu = false;
        main.ROOM_MENU_ON = false;
    }
    const RoomRole role = traits->role;
    if (role == RoomRole::time) {
        MODE_TYPE = GameMode::time;
        SCORE_TOP = sv_topscore_get(MODE_TYPE);
        colourless_set();
    }
    if (role == RoomRole::daily) {
        MODE_TYPE = GameMode::daily;
        DAY = main.DAILY_DAY;
        SCORE_TOP = sv_daily_best_get(DAY);
    }
    if (role == RoomRole::menu && main.GAME_MODE != MODE_TYPE) mode_game_change();
    if (services().has_videos()) services().request_reward_video();
}

void o_control::on_room_end() {
    if (run_.watched) return;
    sv_update();
    // The chosen mode's best: the shop, settings and lesson rooms keep the Classic one.
    const GameMode chosen = process.main->GAME_MODE;
    ACH_post_score(services(), sv_topscore_get(chosen), chosen);
    // A visit to the shop or settings pauses the run; leaving any other way ends it.
    if (runtime().suspending_room())
        perks_kept_ = run_state().perks;
    else
        record_run();
}

void o_control::set_run(const RunTraits& run) {
    run_ = run;
    if (run.goal_at_top) {
        camera_stage = CameraStage::on_goal;
        timer[2] = goal_shown_frames;
    }
}

void o_control::record_run() {
    if (RECORDED || SCORE <= 0 || run_.lesson || run_.watched || DEV_RUN || traits->role == RoomRole::lesson)
        return;
    RECORDED = true;
    // The desktop's board keeps Classic and Time; a daily run is on no board of this machine's,
    // only on the world's.
    if (MODE_TYPE == GameMode::daily) {
        if (SCORE > SCORE_TOP) post_daily_best_run();
        return;
    }
    services().record_run(MODE_TYPE, SCORE);
    // Before the run's end raises the best, so this is the best the run began with.
    if (SCORE > SCORE_TOP) keep_best_run(best_board_name(MODE_TYPE));
}

void o_control::store_best(int score) const {
    if (run_.lesson || run_.watched || DEV_RUN) return;
    if (MODE_TYPE == GameMode::daily)
        sv_daily_best_set(DAY, score);
    else
        sv_topscore_set(MODE_TYPE, score);
}

void o_control::on_draw(eng::Draw& d) {
    if (run_state().at_menu || ending != RunEnding::playing) return;
    const eng::ViewRect& v = room().view;
    const int slots = rope_limit();
    for (int i = 0; i < slots; ++i) {
        const double sx = view_centre_x - hud.slot_row_shift * slots + hud.slot_step * i + hud.slot_step,
                     sy = v.y + hud.slot_top;
        const double s = hud.scale * indi_scale_n;
        if (i < static_cast<int>(run_state().rope_colours.size())) {
            d.sprite(process.art.s_int_indicator, 1, sx, sy, s, s, 0, run_state().rope_colours[i], 1);
            draw_colour_mark(d, run_state().rope_colours[i], sx, sy, slot_mark_size * indi_scale_n);
        }
        d.sprite(process.art.s_int_indicator, 0, sx, sy, s, s, 0, eng::c_white, 1);
    }
    if (run_.lesson) return;
    const double yy = v.y + v.h - hud.bottom_gap;
    using eng::HAlign, eng::VAlign;
    d.text(process.art.fn_score, std::to_string(SCORE), view_centre_x, yy, HAlign::centre, VAlign::middle,
           hud.scale, eng::c_white, 1);
    if (PERK_SPRITE) {
        const int seconds = static_cast<int>(PERK_TIMER / eng::frames_per_second);
        d.text(process.art.fn_bonus_timer, std::to_string(seconds), hud.perk_seconds_x, yy + hud.figure_drop,
               HAlign::left, VAlign::middle, hud.scale, colour_n, 1);
        d.sprite(perk_icon(*PERK_SPRITE), 0, hud.perk_icon_x, yy, hud.scale, hud.scale, 0, colour_n, 1);
    }
    d.sprite(process.art.s_top_coin, 0, hud.coin_icon_x, yy, hud.scale, hud.scale, 0, colour_n, 1);
    d.text(process.art.fn_bonus_timer, std::to_string(COINS), hud.coins_right_x, yy + hud.figure_drop,
           HAlign::right, VAlign::middle, hud.scale, colour_n, 1);
}

void o_control::draw_height_markers(eng::Draw& d) const {
    if (run_state().at_menu || ending != RunEnding::playing) return;
    const int score_line = run_.goal_at_top ? process.art.b_tut_score_line : process.art.b_score_line;
    const int lines = SCORE_PLACE == 0 ? 1 : 2;
    for (int i = 0; i < lines; ++i)
        d.sprite(score_line, 0, line_x, SCORE_PLACE + point_height * i, 0.5, 0.5, 0, eng::c_white, 1);
    if (SCORE_TOP != 0 && SCORE - 1 <= SCORE_TOP && SCORE_TOP <= SCORE + 1) {
        const double yy = point_height - point_height * SCORE_TOP;
        d.sprite(process.art.s_top_crown, 0, view_centre_x, yy - 8, 0.5, 0.5, 0, eng::c_white, 1);
        d.sprite(process.art.b_top_line, 0, line_x, yy, 0.5, 0.5, 0, eng::c_white, 1);
    }
}

void o_TOUCH_CIRCLE::on_create() {
    image_xscale = image_yscale = 0.85;
    sprite_index = process.art.s_touch_circle;
    // The press area: the circle sprite's shape at this scale.
    mask = eng::Mask::circle(64);
}

void o_TOUCH_CIRCLE::on_end_update() {
    if (const o_hero* hero = room().first<o_hero>()) {
        x = hero->x;
        y = hero->y;
    }
}
