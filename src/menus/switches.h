// The sliding switches, members of the menu-button family. The settings screen has three,
// music, sound and the colours' shape marks: a knob at the left end while the setting is on and at the right
// end while it is off, flipped by a tap anywhere on the switch or dragged across. The menu screen has the
// mode switch: the name of the game mode, which a drag or a tap rolls over to the other mode's name like a
// drum.
#pragma once
#include <string>

#include "menus/menu_buttons.h"

// How far the knob or the label travels either side of the switch's centre, in room pixels.
inline constexpr double switch_end = 98;

// A switch of one of the settings; the switches differ only in which setting they hold, their
// label and their track.
class SettingSwitch : public o_par_menu_buttons {
public:
    void on_update() override;
    void on_draw(eng::Draw& d) override;

    enum class Knob { resting, held, settling, switching };
    enum class Setting { music, sound, colour_marks };

    std::string TEXT;
    int OFF_img = 1;             // 1 on, 0 off: the knob's picture and the setting it shows
    double OFF_x = -switch_end;  // the knob's offset from the centre: -98 on, +98 off
    double OFF_scale = 1;        // the knob's growth while dragged
    Knob knob = Knob::resting;
    int pressed_timer = 0;   // a press began on the switch beside the knob
    double x_moved = 0;      // pointer x where the knob was gripped
    bool dragged = false;    // the held knob's pointer has strayed from x_moved
    double scale_timer = 1;  // the knob's pop spring; scale_n is its value

protected:
    // After the family creation: the setting as saved, and the knob at its end.
    void setting_create(Setting setting, eng::SpriteId track, std::string label);

private:
    bool in_grip(double px, double py) const;
    void move_knob();
    void release();
    // The knob stands at an end: it shows that end's setting, pops, and the setting is applied
    // and saved.
    void land();

    Setting setting_ = Setting::music;
};

class o_button_slider_music final : public SettingSwitch {
public:
    const char* kind_name() const override { return "o_button_slider_music"; }
    void on_create() override;
    eng::Vec2 place() const override;
};

class o_button_slider_sound final : public SettingSwitch {
public:
    const char* kind_name() const override { return "o_button_slider_sound"; }
    void on_create() override;
    eng::Vec2 place() const override;
};

// Under the two sound switches, above the credits: the shape marks of the block colours.
class o_button_slider_marks final : public SettingSwitch {
public:
    const char* kind_name() const override { return "o_button_slider_marks"; }
    void on_create() override;
    eng::Vec2 place() const override;
};

// The Classic/Time switch under the menu screen's row of buttons.
class o_button_mode_slider final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_mode_slider"; }
    void on_create() override;
    void on_end_update() override;
    void on_draw(eng::Draw& d) override;
    eng::Vec2 place() const override;

    enum class Label { resting, held, settling, sliding };

    std::string TEXT = "Classic Mode";
    std::string PREV_TEXT = "Time Mode";
    double OFF_x = 0;          // the label's offset from the centre
    double OFF_x_pressed = 0;  // where the drag is measured from
    double OFF_dif = 0;        // pointer x at the press; at the release, how far it moved
    int OFF_type = 0;          // 1 when the press began on an end square
    int OFF_side = 1;          // the end square pressed: 1 right, -1 left
    bool dragged = false;      // the pointer has strayed since the press
    Label label = Label::resting;
    bool order = true;  // the label is fading out, to come back with the names of the mode
    double text_alpha = 0;

private:
    void press();
    void move_label();
    void release();
    void slide();
    void fade();
    // The other mode, and its name on the label.
    void switch_mode();
    void names_from_mode();
};
