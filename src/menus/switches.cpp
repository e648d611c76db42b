#include "menus/switches.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/globals.h"
#include "core/palette.h"
#include "core/process.h"
#include "core/sound.h"
#include "core/spring.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "play/colour_marks.h"
#include "play/colours.h"
#include "play/control.h"
#include "save/save_store.h"
#include "services/platform.h"

namespace {

// A grip square holds the points closer than this to its centre on both axes, in room pixels
// whatever the switch's scale.
constexpr double grip_half = 24;
// A release closer than this to where the press began, across, is a tap.
constexpr double tap_slack = 4;
// The switches are drawn no larger than half size, however the menu springs.
constexpr double largest_drawn_scale = 0.5;

constexpr double knob_pop_step = 0.03, knob_pop_period = 0.4, knob_pop_wobble = 10;
constexpr double knob_pop_min = 0.1, knob_pop_max = 0.2;
constexpr double knob_grown = 1.25, knob_growth = 0.4;
constexpr double knob_follow = 0.25;
constexpr double knob_settle_speed = 10, knob_switch_speed = 14;

constexpr double label_follow = 0.25;
// A label let go beyond this completes the switch; nearer the middle it comes back.
constexpr double label_completes = 48;
constexpr double label_settle_speed = 4, label_slide_speed = 8;
constexpr double label_fade = 0.5;
// A mode's name keeps a letter's gap from the arrow marks at the track's ends: at text scale 1
// (the track drawn full size) it is at most this wide, and a longer name is narrowed to fit.
constexpr double mode_label_room = 326;

constexpr double music_offset = -128, sound_offset = -48, sound_offset_ios = -64, mode_offset = 160;
// As close under the sound switch as the track allows, clear of the credits' first line.
constexpr double marks_offset = 16;

bool in_square(double px, double py, double cx, double cy) {
    return std::abs(px - cx) < grip_half && std::abs(py - cy) < grip_half;
}

double drawn_scale(double image_scale) { return std::min(image_scale, largest_drawn_scale); }

const char* mode_name(GameMode m) { return m == GameMode::time ? "Time Mode" : "Classic Mode"; }

GameMode mode_in_force() {
    const o_control* control = run_controller();
    return control ? control->MODE_TYPE : GameMode::classic;
}

}  // namespace

// ---------------------------------------------------------------- music and sound switches

void SettingSwitch::setting_create(Setting setting, eng::SpriteId track, std::string label) {
    family_create(track);
    setting_ = setting;
    TEXT = std::move(label);
    const bool on = setting == Setting::colour_marks ? process.colour_marks
                                                     : sv_sound_get(setting == Setting::music) != 0;
    OFF_img = on ? 1 : 0;
    OFF_x = OFF_img ? -switch_end : switch_end;
}

void SettingSwitch::on_update() {
    if (scale_timer < 1) {
        scale_timer = jfx_timer_one(scale_timer, knob_pop_step);
        scale_n = jfx_spring(scale_timer, knob_pop_period, knob_pop_wobble);
    }
    family_update();
    const eng::InputSample& in = runtime().input();
    if (in.pressed) {
        if (in_grip(G.MB_X, G.MB_Y)) {
            knob = Knob::held;
            x_moved = G.MB_X;
            dragged = false;
        } else if (contains(G.MB_X, G.MB_Y)) {
            pressed_timer = 1;
        }
    }
    move_knob();
    if (in.released) release();
    if (knob == Knob::switching) {
        // Towards the end of the other setting.
        const double target = OFF_img ? switch_end : -switch_end;
        OFF_x = eng::Approach(OFF_x, target, knob_switch_speed);
        if (OFF_x == target) land();
    }
}

// Like the rest of the switch, the knob cannot be taken while the menu has shrunk it away.
bool SettingSwitch::in_grip(double px, double py) const {
    return image_xscale != 0 && in_square(px, py, x + OFF_x, y);
}

void SettingSwitch::move_knob() {
    if (knob == Knob::held && G.MB_LEFT) {
        if (std::abs(G.MB_X - x_moved) >= tap_slack) dragged = true;
        OFF_x = std::clamp(eng::smooth_approach(OFF_x, G.MB_X - x, knob_follow), -switch_end, switch_end);
        OFF_scale = eng::smooth_approach(OFF_scale, knob_grown, knob_growth);
    } else if (knob == Knob::settling) {
        // To the end on its side; exactly the middle counts as off.
        const double target = OFF_x >= 0 ? switch_end : -switch_end;
        OFF_x = eng::Approach(OFF_x, target, knob_settle_speed);
        if (OFF_x == target) land();
    } else if (OFF_scale != 1) {
        OFF_scale = eng::smooth_approach(OFF_scale, 1, knob_growth);
    }
}

void SettingSwitch::release() {
    if (knob == Knob::held) {
        // A knob taken away and brought back to where it was gripped was still dragged.
        const bool tap = !dragged && std::abs(G.MB_X - x_moved) < tap_slack;
        knob = tap ? Knob::switching : Knob::settling;
    } else if (pressed_timer) {
        if (contains(G.MB_X, G.MB_Y)) knob = Knob::switching;
        pressed_timer = 0;
    }
}

void SettingSwitch::land() {
    knob = Knob::resting;
    OFF_img = OFF_x > 0 ? 0 : 1;
    scale_timer = runtime().rng().real(knob_pop_min, knob_pop_max);
    // The marks keep their own file, so the save holds only what it always held.
    if (setting_ == Setting::colour_marks) {
        show_colour_marks(OFF_img == 1);
        return;
    }
    // The store keeps the value; the game applies it.
    const bool music = setting_ == Setting::music;
    sv_sound_set(OFF_img, music);
    sv_update();
    if (music) {
        G.MUSIC_ON = OFF_img;
        music_set_on(OFF_img == 1);
    } else {
        G.SOUND_ON = OFF_img;
    }
}

void SettingSwitch::on_draw(eng::Draw& d) {
    const double s = drawn_scale(image_xscale);
    d.sprite(sprite_index, 0, x, y, s, s, 0, eng::c_white, 1);
    d.text(process.art.fn_reason, TEXT, x, y, eng::HAlign::centre, eng::VAlign::middle, s,
           OFF_img ? eng::c_white : colour_n, 1);
    const double knob_scale = s * scale_n * OFF_scale;
    d.sprite(process.art.s_slider_off, OFF_img, x + OFF_x, y, knob_scale, knob_scale, 0, eng::c_white, 1);
}

void o_button_slider_music::on_create() {
    setting_create(Setting::music, process.art.s_button_slider_music, "Music");
}

eng::Vec2 o_button_slider_music::place() const { return anchor(0, music_offset); }

void o_button_slider_sound::on_create() {
    setting_create(Setting::sound, process.art.s_button_slider_sound, "Sounds");
}

// An iPhone's settings screen has the sound switch a little higher.
eng::Vec2 o_button_slider_sound::place() const {
    return anchor(0, is_os_ios() ? sound_offset_ios : sound_offset);
}

void o_button_slider_marks::on_create() {
    setting_create(Setting::colour_marks, process.art.s_button_slider_marks, "Shapes");
}

eng::Vec2 o_button_slider_marks::place() const { return anchor(0, marks_offset); }

// ---------------------------------------------------------------- mode switch

void o_button_mode_slider::on_create() {
    family_create(process.art.s_button_mode_slider);
    // The tutorial plays in Classic: there is nothing to choose yet.
    if (truth(G.TUTORIAL)) {
        destroy();
        return;
    }
    TEXT = mode_name(mode_in_force());
}

eng::Vec2 o_button_mode_slider::place() const { return anchor(0, mode_offset); }

void o_button_mode_slider::on_end_update() {
    const eng::InputSample& in = runtime().input();
    if (in.pressed && contains(G.MB_X, G.MB_Y)) press();
    move_label();
    if (in.released) release();
    if (label == Label::sliding) slide();
    fade();
}

void o_button_mode_slider::press() {
    OFF_dif = OFF_x_pressed = G.MB_X;
    label = Label::held;
    dragged = false;
    OFF_type = 1;
    if (in_square(G.MB_X, G.MB_Y, x - switch_end, y))
        OFF_side = -1;
    else if (in_square(G.MB_X, G.MB_Y, x + switch_end, y))
        OFF_side = 1;
    else
        OFF_type = 0;
}

void o_button_mode_slider::move_label() {
    if (label == Label::held && G.MB_LEFT) {
        if (std::abs(G.MB_X - OFF_dif) >= tap_slack) dragged = true;
        // Every full turn of the drum is one switch, and the drag goes on from there.
        OFF_x = std::clamp(eng::smooth_approach(OFF_x, G.MB_X - OFF_x_pressed, label_follow), -switch_end,
                           switch_end);
        if (std::abs(OFF_x) >= switch_end) {
            OFF_x = 0;
            OFF_x_pressed = G.MB_X;
            switch_mode();
        }
    } else if (label == Label::settling) {
        const double target = std::abs(OFF_x) > label_completes ? std::copysign(switch_end, OFF_x) : 0;
        OFF_x = eng::Approach(OFF_x, target, label_settle_speed);
        if (OFF_x != target) return;
        label = Label::resting;
        if (target != 0) {
            OFF_x = 0;
            switch_mode();
        }
    }
}

void o_button_mode_slider::release() {
    if (label != Label::held) return;
    OFF_dif = std::abs(G.MB_X - OFF_dif);
    // A drag that comes back to where it began is still a drag: it has turned the drum already.
    const bool tap = !dragged && OFF_dif < tap_slack && contains(G.MB_X, G.MB_Y);
    if (!tap) {
        label = Label::settling;
    } else if (OFF_type == 0) {
        // A tap in the middle switches at once, and the label blinks.
        label = Label::resting;
        OFF_x = 0;
        switch_mode();
        order = true;
    } else {
        label = Label::sliding;
    }
}

void o_button_mode_slider::slide() {
    const double target = OFF_side * switch_end;
    OFF_x = eng::Approach(OFF_x, target, label_slide_speed);
    if (OFF_x != target) return;
    label = Label::resting;
    OFF_x = 0;
    switch_mode();
}

void o_button_mode_slider::fade() {
    if (order) {
        text_alpha = eng::smooth_approach(text_alpha, 0, label_fade);
        if (text_alpha == 0) {
            names_from_mode();
            order = false;
        }
    } else if (text_alpha < 1) {
        text_alpha = eng::smooth_approach(text_alpha, 1, label_fade);
    }
}

void o_button_mode_slider::switch_mode() {
    mode_game_change();
    names_from_mode();
}

void o_button_mode_slider::names_from_mode() {
    const GameMode m = mode_in_force();
    TEXT = mode_name(m);
    PREV_TEXT = mode_name(other_mode(m));
}

void o_button_mode_slider::on_draw(eng::Draw& d) {
    const double s = drawn_scale(image_xscale);
    d.sprite(sprite_index, 0, x, y, s, s, 0, eng::c_white, 1);
    // The label rolls like a drum: this mode's name squeezes towards the end it moves to while
    // the other's grows in from the far side, until it stands whole in the middle.
    const double q = (switch_end - std::abs(OFF_x)) / switch_end;
    const double prev_x = OFF_x >= 0 ? x + OFF_x - switch_end : x + OFF_x + switch_end;
    const eng::FontId font = process.art.fn_reason;
    const auto fit = [&](const std::string& name) {
        const double w = d.text_width(font, name);
        return w > mode_label_room ? mode_label_room / w : 1;
    };
    d.text_stretched(font, TEXT, x + OFF_x, y, eng::HAlign::centre, eng::VAlign::middle, s * q * fit(TEXT), s,
                     eng::c_white, text_alpha);
    d.text_stretched(font, PREV_TEXT, prev_x, y, eng::HAlign::centre, eng::VAlign::middle,
                     s * (1 - q) * fit(PREV_TEXT), s, eng::c_white, text_alpha);
}
