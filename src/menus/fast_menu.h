// The overlay menu controller of a room: which screen shows, the dark overlay, the timers that
// open the game-over and pause screens, the award screen, and the texts and pictures of the
// game-over, award and settings screens.
#pragma once
#include <string>

#include "menus/shop.h"
#include "play/overlay.h"

// What the award screen credits, once a room.
inline constexpr int award_coins = 50;

class o_FAST_MENU_CONTROL final : public o_par_overlay {
public:
    const char* kind_name() const override { return "o_FAST_MENU_CONTROL"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_update() override;
    void on_step_end() override;  // the dark overlay's fade
    void on_draw(eng::Draw& d) override;
    void delete_buttons() override;
    void run_started() override;
    void run_ended() override;

    // Clears the screen's buttons and shows the large coin; the next press credits it.
    void open_award_screen();
    // A press on the award screen: the first one credits the award, later ones wait.
    void press_award_screen();
    // Where the game-over screen puts the crown beside the best score.
    double crown_x() const;

    double black_alpha = 0;
    std::string MY_REASON;
    double SC_W = 0, SCT_W = 0;  // half the widths of score and best score at scale 1
    int SC_T_CHAR = 0;           // characters of the best score
    int COINS_AWARDED = 0;
    SkinShop shop;

private:
    enum class Award { waiting, taken };
    void open_game_over_screen();
    void take_award();
    void draw_dark_overlay(eng::Draw& d) const;
    void draw_game_over(eng::Draw& d) const;
    void draw_award(eng::Draw& d) const;
    void draw_credits(eng::Draw& d) const;

    Award award = Award::waiting;
};

// Shop, settings, home and board, for the pause and game-over screens.
void create_buttons();
// The pause screen over a run: the physics world stands still under it.
void open_pause_screen();
