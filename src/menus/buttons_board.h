// The board button and the two sub-buttons it springs out: achievements up and to the right,
// leaderboards down and to the right, 10 frames later. A second press retracts them.
#pragma once
#include "engine/types.h"
#include "menus/menu_buttons.h"

class o_button_board final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_board"; }
    void on_create() override;

private:
    eng::Vec2 place() const override { return anchor(96, 96); }
    void action() override;
};

// A sub-button springs out from where it was made while its board button holds it, and back
// in, to go, once told to retract.
class BoardSubButton : public o_par_menu_buttons {
public:
    void retract() { my_obj = eng::no_id; }

    eng::Id my_obj = eng::no_id;  // the board button while open
    double spring_timer = 0, spring_value = 0;
    double start_x = 0, start_y = 0;

protected:
    // direction -1 springs up, +1 down.
    void sub_create(eng::SpriteId picture, int direction);
    // The spring, the place and the size, after the family's update.
    void buttons_leaderboard_coord();
    eng::Vec2 place() const override;

private:
    int direction_ = 0;
};

class o_button_achievement final : public BoardSubButton {
public:
    const char* kind_name() const override { return "o_button_achievement"; }
    void on_create() override;
    void on_update() override;

private:
    void action() override;
};

class o_button_leader final : public BoardSubButton {
public:
    const char* kind_name() const override { return "o_button_leader"; }
    void on_create() override;
    void on_update() override;
    void on_timer(int n) override;

    bool started = false;  // it waits 10 frames before it springs out

private:
    void action() override;
};
