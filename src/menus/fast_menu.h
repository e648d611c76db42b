// The overlay menu controller of a room: which screen shows, the dark overlay, and the
// timers that open the game-over and pause screens.
#pragma once
#include <string>

#include "engine/instance.h"

// The overlay's screens, as MENU holds them.
namespace screen {
inline constexpr int none = -1, game_over = 0, pause = 1, shop = 2, award = 4, settings = 5;
}

class o_FAST_MENU_CONTROL final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_FAST_MENU_CONTROL"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(eng::Draw& d) override;

    int MENU = screen::none;
    int black_toggle = 0;
    double black_alpha = 0;
    int button_toggle = 0;
    std::string MY_REASON;
    int COINS_AWARDED = 0;
};

// The family every menu button belongs to.
class o_par_menu_buttons : public eng::Instance {};

o_FAST_MENU_CONTROL* overlay();
int overlay_screen();            // MENU, or screen::none in a room without an overlay
bool menu_open();                // button_toggle read as a truth value
void blackscreen_on(int which);  // a screen:: value
void blackscreen_off();
void create_buttons();
void delete_buttons();
