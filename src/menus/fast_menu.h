// The overlay menu controller of a room: which screen shows, the dark overlay, and the
// timers that open the game-over and pause screens.
#pragma once
#include <string>

#include "menus/shop.h"
#include "play/overlay.h"

class o_FAST_MENU_CONTROL final : public o_par_overlay {
public:
    const char* kind_name() const override { return "o_FAST_MENU_CONTROL"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_update() override;
    void on_draw(eng::Draw& d) override;
    void delete_buttons() override;

    double black_alpha = 0;
    std::string MY_REASON;
    int COINS_AWARDED = 0;
    SkinShop shop;
};

void create_buttons();
