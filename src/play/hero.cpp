#include "play/hero.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "common/skins.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/sound.h"
#include "core/spring.h"
#include "engine/mathx.h"
#include "engine/room.h"
#include "engine/runtime.h"
#include "play/blocks.h"
#include "play/colour_marks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/death.h"
#include "play/guides.h"
#include "play/hook.h"
#include "play/lesson.h"
#include "play/overlay.h"
#include "play/physics_layers.h"
#include "play/pickups.h"
#include "play/run_state.h"
#include "presentation/effects.h"
#include "presentation/paint.h"
#include "presentation/particles_ds.h"
#include "save/save_store.h"
#include "services/achievements.h"
#include "services/analytics_events.h"

// [Sections] body and set-up · gestures · per-frame rules · timers, keys and contacts ·
// fall check · drawing. The eye is in hero_eye.cpp.

namespace {

// The fixture is a little larger than the overlap shape, so resting against a block never
// counts as being crushed by it; only a squeeze does.
constexpr double body_radius = 28;
constexpr double art_scale = 0.5;
constexpr double overlap_radius = 26;
constexpr double body_density = 1, body_friction = 0.2, body_restitution = 0.2;
// Between two level wall ropes a bob up and down barely changes their length, so their own
// damping cannot settle it; a little air resistance lets the hero come to rest there.
constexpr double body_air_damping = 0.8;
constexpr double park_x = -200;

constexpr double fire_distance = 32;
constexpr double pop_min = 0.1, pop_max = 0.2;
constexpr double pop_step = 0.03;

// Hooks welded to a wall sit at x 0 and x 384, beyond the end of a swipe that stops at the
// wall's face, so a near-horizontal swipe ending there reaches on into the wall.
constexpr double wall_reach_left = 20, wall_reach_right = 364;
constexpr double wall_reach = 32;
constexpr int run_start_delay = 60;

constexpr double double_tap_kick = 20;  // pixels per frame, up and sideways

constexpr double play_press_scale = 1.4, play_press_factor = 0.4, play_return_factor = 0.3;
constexpr double decor_step = 0.02, decor_spring_size = 0.5;
constexpr double decor_shrink_on_circle = 0.05, decor_shrink_idle = 0.3;

constexpr double jump_lift = 20;  // pixels per frame upward
constexpr double debug_up = 15, debug_step = 5;

constexpr int eye_first_step_min = 30, eye_first_step_max = 90;
constexpr int eye_switch_first = 90;

constexpr int settle_frames = 20;
constexpr int contact_quiet_frames = 10;
constexpr std::array<std::string_view, 4> hit_sounds = {"sn_hero_hit_0", "sn_hero_hit_1", "sn_hero_hit_2",
                                                        "sn_hero_hit_3"};
constexpr double hit_pitch_min = 0.95, hit_pitch_max = 1.05, hit_gain = 0.4;
constexpr int sparks_per_point = 2;

constexpr int fall_first_check = 3, fall_check_every = 5, fall_confirm_delay = 30;
constexpr double fall_margin = 32;

constexpr int debug_coins = 1000;

constexpr double guide_factor = 0.25;
constexpr double decor_turn_ms_per_degree = 40;
constexpr double hero_art_radius = 52;
constexpr double badge_place = 0.72;  // of the radius, along each axis: on the rim at 45 degrees
constexpr double badge_scale = 0.45;  // of the rope slot's picture
constexpr double timer_text_scale = 0.3, timer_text_alpha = 0.75;
constexpr double play_sign_scale = 0.5, play_sign_alpha = 0.8;

eng::Random& rng() { return process.rt->rng(); }
const eng::InputSample& input() { return process.rt->input(); }

bool in_menu_mode() { return run_state().at_menu; }

// The hero is a play button on the menu screen only: not in the shop, nor in the settings room,
// where a drag let go beyond the window may still reach it, and not while the view fades out of
// the menu room or into it.
bool plays_from_here() {
    const Screen shown = overlay_screen();
    return shown != Screen::shop && shown != Screen::settings && !room_fading();
}

bool time_mode() {
    const o_control* c = run_controller();
    return c && c->MODE_TYPE == GameMode::time;
}

}  // namespace

// ---------------------------------------------------------------- body and set-up

void o_hero::on_create() {
    sprite_index = process.art.s_hero;
    image_xscale = image_yscale = art_scale;
    mask = eng::Mask::circle(overlap_radius / art_scale);
    body = room().world().create_body({.type = eng::BodyType::dynamic,
                                       .x = x,
                                       .y = y,
                                       .shape = eng::Shape::circle(body_radius),
                                       .density = body_density,
                                       .friction = body_friction,
                                       .restitution = body_restitution,
                                       .linear_damping = body_air_damping,
                                       .fixed_rotation = true,
                                       .category = layer::hero,
                                       .collides_with = layer::block | layer::temp_block,
                                       .owner = id});
    SKIN_EVENT_DIR = rng().integer(0, 359);
    SKIN_image = sv_my_skin_get();
    timer[1] = fall_first_check;
    timer[5] = rng().integer(eye_first_step_min, eye_first_step_max);
    timer[6] = eye_switch_first;
    timer[10] = settle_frames;
    run_state().hero_settling = true;
}

void o_hero::on_room_start() { SKIN_image = sv_my_skin_get(); }

void o_hero::park() {
    move_to(park_x, y);
    if (body) room().world().set_enabled(body, false);
    visible = false;
}

bool o_hero::on_touch_circle(double px, double py) const {
    const o_TOUCH_CIRCLE* circle = room().first<o_TOUCH_CIRCLE>();
    return circle && eng::mask_contains(circle->placed_mask(), px, py);
}

bool o_hero::on_self(double px, double py) const { return eng::mask_contains(placed_mask(), px, py); }

// ---------------------------------------------------------------- gestures

void o_hero::press() {
    T_MB_X = G.MB_X;
    T_MB_Y = G.MB_Y;
    if (in_menu_mode() || menu_open()) return;
    if (!on_touch_circle(G.MB_X, G.MB_Y)) {
        CUT = true;
        x1 = G.MB_X;
        y1 = G.MB_Y;
        return;
    }
    if (!room().exists<o_hook>()) CLOSE_ACH = 1;
    scale_timer = rng().real(pop_min, pop_max);
    if (time_mode()) LIFE_TIMER_START = 1;
    if (lines_number() < rope_limit() && !run_state().perks.jump) {
        if (!hook_in_flight()) PULL = true;
    } else {
        indicator_blob();
    }
}

void o_hero::release(double origin_x, double origin_y) {
    if (in_menu_mode() && on_self(G.MB_X, G.MB_Y) && plays_from_here()) start_run_from_menu();
    T_MB_X = T_MB_Y = 0;
    if (CUT) {
        finish_cut();
    } else if (on_touch_circle(G.MB_X, G.MB_Y)) {
        PULL = CUT = false;
        if (paint_canvas_exists(room())) throw_paint_drops(room(), x, y);
    } else if (PULL) {
        PULL = false;
        fire(origin_x, origin_y);
    }
}

void o_hero::start_run_from_menu() {
    run_state().at_menu = false;
    s_play("sn_game_start");
    blackscreen_off();
    if (o_par_overlay* menu = overlay()) menu->run_started();
    if (o_control* c = run_controller()) c->timer[1] = run_start_delay;
    if (!watched_run()) AN_game_started(services());
    if (o_par_lesson* l = lesson(); l && l->first_lesson_due()) l->first_lesson_started();
}

void o_hero::finish_cut() {
    const double d = eng::point_direction(x1, y1, G.MB_X, G.MB_Y);
    double end_x = G.MB_X, end_y = G.MB_Y;
    const bool at_wall = G.MB_X <= wall_reach_left || G.MB_X >= wall_reach_right;
    const bool flat = d > 315 || d < 45 || (d > 135 && d < 225);
    if (at_wall && flat) {
        end_x += eng::lengthdir_x(wall_reach, d);
        end_y += eng::lengthdir_y(wall_reach, d);
    }
    const std::vector<eng::Id> cut = lines_check_for_cut(x1, y1, end_x, end_y);
    if (!cut.empty()) {
        for (eng::Id hook : cut)
            if (eng::Instance* h = room().find(hook)) h->destroy();
        s_play("sn_cut");
        // The slash shows the swipe as drawn, without its reach into the wall.
        room().create<o_eff_slide>(x1, y1)->stretch_to(G.MB_X, G.MB_Y);
        lines_update();
    }
    CUT = false;
}

void o_hero::fire(double origin_x, double origin_y) {
    const double d = eng::point_direction(origin_x, origin_y, G.MB_X, G.MB_Y);
    auto* hook = room().create<o_hook>(origin_x + eng::lengthdir_x(fire_distance, d),
                                       origin_y + eng::lengthdir_y(fire_distance, d));
    hook->image_angle = d;
    hook->v = -eng::dsin(d) * hook_fire_speed;
    hook->h = eng::dcos(d) * hook_fire_speed;
}

void o_hero::double_tap() {
    // A hop up and to a random side. Hanging between two wall ropes the hero barely gives
    // along them, so it is the upward part that swings it out from behind a block.
    const double g = rng().coin() ? double_tap_kick : -double_tap_kick;
    const double to_metres_per_s = eng::frames_per_second / pixels_per_metre;
    const double m = room().world().mass(body);
    room().world().apply_impulse(body, {m * g * to_metres_per_s, -m * double_tap_kick * to_metres_per_s},
                                 {x, y});
}

// ---------------------------------------------------------------- per-frame rules

void o_hero::on_update() {
    const double origin_x = x, origin_y = y;
    const eng::InputSample& in = input();
    if (in.pressed) press();
    if (in.released) release(origin_x, origin_y);
    if (in.secondary_pressed && !in_menu_mode() && body) double_tap();
    play_button_feedback();
    crush_test();
    if (process.dev_keys) {
        if (in.key_pressed_now(Key::RIGHT))
            step_skin(1);
        else if (in.key_pressed_now(Key::LEFT))
            step_skin(-1);
    }
    decor_circles();
    if (auto* pickup = room().first_overlapping<o_par_collect>(*this)) collect(*pickup);
    if (run_state().perks.jump && body) {
        const eng::Vec2 v = room().world().velocity(body);
        room().world().set_velocity(body, {v.x, -jump_lift * eng::frames_per_second});
    }
    eye_gaze();
    blink();
    if (scale_timer < 1) {
        scale_timer = jfx_timer_one(scale_timer, pop_step);
        scale_n = spring_pop(scale_timer);
    }
    // The flight sets the body's place itself: it would carry the hero on under the pause
    // screen, into a block, or past the next point line after the run is over.
    if (debug_mode && !run_held() && !run_over()) debug_flight();
    life_timer();
}

void o_hero::play_button_feedback() {
    const bool pressed_on_hero = G.MB_LEFT && on_self(G.MB_X, G.MB_Y);
    if (in_menu_mode() && overlay_screen() != Screen::shop && pressed_on_hero)
        scale_nn = eng::smooth_approach(scale_nn, play_press_scale, play_press_factor);
    else if (scale_nn != 1)
        scale_nn = eng::smooth_approach(scale_nn, 1, play_return_factor);
}

// On the menu screen no run has begun that a block could end: the hero is only a play button.
void o_hero::crush_test() {
    if (in_menu_mode() || !room().first_overlapping<o_par_block>(*this)) return;
    hero_dead("Smashed", true);
    if (!watched_run()) ACH_post_crushed(services());
}

void o_hero::step_skin(int step) {
    // Only for looking through the eyes: wraps around, and is never stored.
    SKIN_image = ((SKIN_image + step) % skin_count + skin_count) % skin_count;
    mark_dev_run();
}

void o_hero::decor_circles() {
    if (PULL) {
        if (!on_touch_circle(G.MB_X, G.MB_Y)) {
            decor_timer = jfx_timer_one(decor_timer, decor_step);
            decor_x = spring_pop(decor_timer) * decor_spring_size;
        } else {
            decor_timer = 0;
            decor_x = eng::smooth_approach(decor_x, 0, decor_shrink_on_circle);
        }
    } else if (decor_x != 0) {
        decor_timer = 0;
        decor_x = eng::smooth_approach(decor_x, 0, decor_shrink_idle);
    }
}

void o_hero::debug_flight() {
    if (!body) return;
    eng::PhysicsWorld& w = room().world();
    w.apply_force(body, {0, -hover_acceleration * w.mass(body)}, {x, y});
    const eng::InputSample& in = input();
    double nx = x, ny = y;
    if (in.key_down(Key::UP))
        ny -= debug_up;
    else if (in.key_down(Key::DOWN))
        ny += debug_step;
    if (in.key_down(Key::LEFT))
        nx -= debug_step;
    else if (in.key_down(Key::RIGHT))
        nx += debug_step;
    move_to(nx, ny);
}

void o_hero::life_timer() {
    if (!LIFE_TIMER_START) return;
    const o_par_overlay* m = overlay();
    if (m && m->black_toggle) return;
    if (--LIFE_TIMER == 0) {
        hero_dead("Time's Up", false);
    }
}

// ---------------------------------------------------------------- timers, keys and contacts

bool o_hero::timers_held() const { return run_held(); }

void o_hero::on_timer(int n) {
    switch (n) {
        case 0: c_points_prev = 0; break;
        case 1: fall_check_arm(); break;
        case 2: fall_check_confirm(); break;
        case 5: eye_event_step(); break;
        case 6: eye_event_switch(); break;
        case 10: run_state().hero_settling = false; break;
        default: break;
    }
}

// Development keys, only in a game started for development: one stray press of L would
// wipe a player's save. R only ends the run early, as the home button would, and starts a
// fresh one, so unlike the others it leaves the run it ends scored.
void o_hero::on_key_press(eng::KeyCode k) {
    if (!process.dev_keys) return;
    switch (k) {
        case Key::R:
            // Like a restart button, it waits out a fade to a room already chosen.
            if (!room_fading()) restart_room();
            break;
        case Key::L:
            sv_fatal_reset();
            G.TUTORIAL = sv_tutorial_get();
            sv_coins_set(debug_coins);
            mark_dev_run();
            break;
        case Key::SPACE:
            debug_mode = !debug_mode;
            hooks_destroy_all(true);
            mark_dev_run();
            break;
        default: break;
    }
}

void o_hero::on_contact(const eng::Contact& c, eng::Instance& other) {
    if (!dynamic_cast<o_par_block*>(&other) && !dynamic_cast<o_temp_block*>(&other)) return;
    if (c.points > c_points_prev && c.points < 2) {
        for (int i = 0; i < c.points; ++i)
            burst_rect(G.particle_0, requested_colour(), c.point[i].x, c.point[i].y, c.point[i].x,
                       c.point[i].y, sparks_per_point);
        const std::string_view hit = hit_sounds[rng().integer(0, static_cast<int>(hit_sounds.size()) - 1)];
        sound_set_pitch(hit, rng().real(hit_pitch_min, hit_pitch_max));
        sound_set_gain(hit, hit_gain);
        s_play(hit);
    }
    timer[0] = contact_quiet_frames;
    c_points_prev = c.points;
}

// ---------------------------------------------------------------- fall check

bool o_hero::below_view() const {
    const eng::ViewRect& v = room().view;
    return y > v.y + v.h + fall_margin;
}

void o_hero::fall_check_arm() {
    timer[1] = fall_check_every;
    if (below_view() && !DEAD && !checking_under) {
        checking_under = true;
        timer[2] = fall_confirm_delay;
    }
}

void o_hero::fall_check_confirm() {
    const o_control* c = run_controller();
    const bool opening_camera = c && c->camera_stage != CameraStage::following;
    if (below_view() && !DEAD && !opening_camera && !in_menu_mode())
        hero_fallen();
    else
        checking_under = false;
}

// ---------------------------------------------------------------- drawing

void o_hero::on_draw(eng::Draw& d) {
    const double s = scale / 2 * scale_n * scale_nn;
    const double a = runtime().millis() / decor_turn_ms_per_degree;
    d.sprite(process.art.s_decor_circles, 0, x, y, decor_x, decor_x, a, eng::c_white, 1);
    d.sprite(process.art.s_decor_circles, 1, x, y, decor_x, decor_x, -a, eng::c_white, 1);
    d.sprite(process.art.s_hero, 0, x, y, s, s, 0, requested_colour(), 1);
    draw_guide(d);
    if (!in_menu_mode() && time_mode()) {
        const int seconds =
            static_cast<int>(std::ceil(static_cast<double>(LIFE_TIMER) / eng::frames_per_second));
        d.text(process.art.fn_score, std::to_string(seconds), x, y, eng::HAlign::centre, eng::VAlign::middle,
               timer_text_scale, eng::c_black, timer_text_alpha);
    } else if (!in_menu_mode() || overlay_screen() == Screen::shop) {
        draw_eye(d, hero_art_radius * s);
        draw_colour_badge(d, s);
    } else {
        const double ps = play_sign_scale * scale_nn;
        d.sprite(process.art.s_skin_hero_play, 0, x, y, ps, ps, 0, eng::c_white, play_sign_alpha);
    }
}

// The requested colour's mark, on a little disc pinned to the body's upper right, where the
// eye never looks out over it.
void o_hero::draw_colour_badge(eng::Draw& d, double s) const {
    const eng::Colour tint = requested_colour();
    if (!colour_mark(tint)) return;
    const double r = hero_art_radius * s, bx = x + r * badge_place, by = y - r * badge_place;
    const double bs = badge_scale * s * 2;
    d.sprite(process.art.s_int_indicator, 1, bx, by, bs, bs, 0, tint, 1);
    d.sprite(process.art.s_int_indicator, 0, bx, by, bs, bs, 0, eng::c_white, 1);
    draw_colour_mark(d, tint, bx, by, hero_mark_size * s * 2);
}

// The guide's end eases towards the pointer once a frame, as the hero is shown.
void o_hero::on_step_end() {
    if (!visible || (!PULL && !CUT)) return;
    T_MB_X = eng::smooth_approach(T_MB_X, G.MB_X, guide_factor);
    T_MB_Y = eng::smooth_approach(T_MB_Y, G.MB_Y, guide_factor);
}

void o_hero::draw_guide(eng::Draw& d) const {
    if (!PULL && !CUT) return;
    if (PULL)
        draw_aim_dots(d, {x, y}, {T_MB_X, T_MB_Y});
    else
        draw_cut_dashes(d, {x1, y1}, {T_MB_X, T_MB_Y}, 1);
}
