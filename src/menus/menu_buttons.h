// The menu-button family: buttons with no place of their own. Every frame a family button
// stands at its kind's place beside the menu anchor (FMENU_X, FMENU_Y) and takes its size from
// the menu scale, so a whole screen of buttons pops in and shrinks away together. It acts
// when the pointer is released over it, grows while the pointer is held over it, and clicks.
//
//   class o_button_home final : public o_par_menu_buttons {
//       const char* kind_name() const override { return "o_button_home"; }
//       void on_create() override { family_create(process.art.s_button_home); }
//       eng::Vec2 place() const override { return anchor(-96, 96); }
//       void action() override { ... }
//   };
#pragma once
#include "engine/draw.h"
#include "engine/instance.h"

// Family buttons and the menus' top-left buttons stand over the dark overlay (at -2000).
inline constexpr int menu_buttons_depth = -2100;

class o_par_menu_buttons : public eng::Instance {
public:
    void on_update() override { family_update(); }

    double scale_n = 1;  // press factor: 1 at rest, up to 1.4 while held over
    int ADD_PLACE = 0;   // 1 on a short screen

protected:
    // The family's creation, before the kind's own: its picture (whose shape is where it is
    // hit), scale 0 until its first update, and the short-screen flag.
    void family_create(eng::SpriteId picture);
    // The release action, the press factor, the scale and the place, in that order.
    void family_update();

    // Where the kind stands this frame, in room pixels.
    virtual eng::Vec2 place() const = 0;
    // What a release over the button does; the click follows it.
    virtual void action() {}

    // The menu anchor plus an offset, and the bottom line of the view.
    eng::Vec2 anchor(double dx, double dy) const;
    double bottom_line() const;
    // Within the button's picture at its current place and scale.
    bool contains(double px, double py) const;
};

// The buttons' scale before any factor of a kind's own.
double menu_button_scale(double scale_n);
// A short screen, a view no higher than the desktop's: its buttons sit closer together.
bool short_screen(const eng::ViewRect& view);
