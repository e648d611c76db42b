// The hero's eye: where it looks, how it blinks, its idle glances, and how it is painted on
// the ball.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/globals.h"
#include "core/process.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "play/hero.h"
#include "play/overlay.h"

namespace {

constexpr double gaze_distance = 16, gaze_factor = 0.2, gaze_return = 1;
constexpr double blink_step = 0.1;
constexpr int blink_wait_min = 60, blink_wait_max = 300;
constexpr int eye_switch_poll = 2, eye_switch_after_aim = 120;
constexpr int glance_min = 40, glance_max = 120;
constexpr int quick_blink_frames = 10, quick_blink_gap = 20;
constexpr int rest_min = 120, rest_max = 300;
constexpr int cycle_min = 4, cycle_max = 5;
constexpr double eye_scale = 0.5, eye_half_size = 18;  // the 72-pixel eye picture at half size

eng::Random& rng() { return process.rt->rng(); }

// Like a ball seen from the front: a point painted `r` along the surface from the centre
// shows at R sin(r / R), so the eye flattens as it glances towards the rim.
eng::Vec2 on_ball(eng::Vec2 w, double ball_radius) {
    const double r = std::hypot(w.x, w.y);
    if (r == 0) return w;
    const double shown = ball_radius * std::sin(std::min(r / ball_radius, std::numbers::pi / 2));
    return {w.x * shown / r, w.y * shown / r};
}

}  // namespace

void o_hero::eye_gaze() {
    if (PULL || SKIN_EVENT > 2) {
        const double d = SKIN_EVENT > 0 ? SKIN_EVENT_DIR : eng::point_direction(x, y, G.MB_X, G.MB_Y);
        SKIN_gap_x = eng::smooth_approach(SKIN_gap_x, eng::lengthdir_x(gaze_distance, d), gaze_factor);
        SKIN_gap_y = eng::smooth_approach(SKIN_gap_y, eng::lengthdir_y(gaze_distance, d), gaze_factor);
    } else if (SKIN_gap_x != 0 || SKIN_gap_y != 0) {
        SKIN_gap_x = eng::Approach(SKIN_gap_x, 0, gaze_return);
        SKIN_gap_y = eng::Approach(SKIN_gap_y, 0, gaze_return);
    }
}

void o_hero::blink() {
    if (SKIN_blink_timer >= 1) {
        --SKIN_blink_timer;
        return;
    }
    // Tenths do not add up exactly in binary; snapping keeps a blink at ten frames each way.
    constexpr double snap = 1e-9;
    if (SKIN_blink == 0) {
        SKIN_scale = eng::Approach(SKIN_scale, 0, blink_step);
        if (SKIN_scale < snap) {
            SKIN_scale = 0;
            SKIN_blink = 1;
        }
    } else {
        SKIN_scale = eng::Approach(SKIN_scale, 1, blink_step);
        if (SKIN_scale > 1 - snap) {
            SKIN_scale = 1;
            SKIN_blink = 0;
            SKIN_blink_timer = rng().integer(blink_wait_min, blink_wait_max);
        }
    }
}

void o_hero::eye_event_switch() {
    if (!EYE_MOVE && !PULL) {
        EYE_MOVE = 1;
        timer[6] = eye_switch_poll;
        timer[5] = eye_switch_poll;
    } else if (EYE_MOVE) {
        timer[6] = eye_switch_poll;
        if (PULL) {
            EYE_MOVE = 0;
            timer[5] = eye_switch_poll;
            timer[6] = eye_switch_after_aim;
        }
    } else {
        timer[6] = eye_switch_after_aim;
    }
}

void o_hero::eye_event_step() {
    if (overlay_screen() != Screen::shop && !EYE_MOVE) {
        if (SKIN_EVENT > 0) SKIN_EVENT = -1;
        return;
    }
    if (SKIN_EVENT > 2) {
        --SKIN_EVENT;
        SKIN_EVENT_DIR = rng().integer(0, 359);
        timer[5] = rng().integer(glance_min, glance_max);
    } else if ((SKIN_EVENT == 1 || SKIN_EVENT == 2) && SKIN_blink_timer >= 1) {
        --SKIN_EVENT;
        SKIN_blink_timer = quick_blink_frames;
        timer[5] = quick_blink_gap;
    } else if (SKIN_EVENT == 0) {
        SKIN_EVENT = -1;
        timer[5] = rng().integer(rest_min, rest_max);
    } else {
        SKIN_EVENT = rng().integer(cycle_min, cycle_max);
        timer[5] = 1;
    }
}

// The eye is painted on the ball: it bends towards the rim as it glances and its lids close
// towards the middle line as it blinks.
void o_hero::draw_eye(eng::Draw& d, double ball_radius) const {
    const eng::Vec2 gap{SKIN_gap_x, SKIN_gap_y};
    const double open = SKIN_scale;
    const eng::Warp bend = [gap, open, ball_radius](eng::Vec2 p) {
        const eng::Vec2 painted{gap.x + p.x * eye_half_size, gap.y + p.y * open * eye_half_size};
        const eng::Vec2 shown = on_ball(painted, ball_radius);
        return eng::Vec2{(shown.x - gap.x) / eye_half_size, (shown.y - gap.y) / eye_half_size};
    };
    d.sprite_warped(process.art.s_skin_eye, SKIN_image, x + gap.x, y + gap.y, eye_scale, eye_scale,
                    eng::c_white, 1, bend);
}
