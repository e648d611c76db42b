// How a run reaches the menus, which sit above play: through two parent kinds that play owns
// and the menus' kinds derive from. The overlay menu controller is an o_par_overlay, the
// title object an o_par_title; play includes no menu header.
//
//   if (menu_open()) return;                      // the overlay's buttons have the pointer
//   if (overlay_screen() == Screen::shop) ...
//   if (o_par_overlay* o = overlay()) o->open_game_over_after(90);
#pragma once
#include "engine/instance.h"

// Whether the overlay's menu is up. Closed either way reads alike; a death marks its own.
enum class MenuShown {
    closed_at_death = -1,  // button_toggle -1
    closed = 0,            // button_toggle 0
    open = 1,              // button_toggle 1
};

// The overlay's screens, as MENU holds them.
enum class Screen { none = -1, game_over = 0, pause = 1, shop = 2, award = 4, settings = 5 };

class o_par_overlay : public eng::Instance {
public:
    Screen MENU = Screen::none;
    bool black_toggle = false;                    // black_toggle: the dark overlay is on
    MenuShown button_toggle = MenuShown::closed;  // button_toggle

    // The game-over screen opens this many frames from now.
    void open_game_over_after(int frames) { timer[0] = frames; }
    // Removes the menu buttons once the menu has shrunk away.
    virtual void delete_buttons() = 0;
    // A run has started from the menu screen: the pause button comes up.
    virtual void run_started() = 0;
    // The run is over: the pause button goes.
    virtual void run_ended() = 0;
};

// The title object of the menu, shop and settings rooms: while it exists the room is in menu
// mode, and it shows the best score of the mode in force.
class o_par_title : public eng::Instance {
public:
    int my_score = 0;
};

o_par_overlay* overlay();
Screen overlay_screen();  // MENU, or Screen::none in a room without an overlay
bool menu_open();         // button_toggle is open
// Opens a screen over the dark overlay, or closes whichever is open.
void blackscreen_on(Screen which);
void blackscreen_off();
void delete_buttons();
