// The buttons of the menu, pause and game-over screens, each at its place beside the menu
// anchor: restart and play above, the row of home (or book), settings, shop and board below,
// the share, like and reward buttons, and the maker's mark.
#pragma once
#include <cstdint>
#include <string>

#include "core/room_table.h"
#include "menus/menu_buttons.h"

class o_button_restart final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_restart"; }
    void on_create() override;

private:
    eng::Vec2 place() const override { return anchor(0, -96); }
    void action() override;
};

// On the game-over screen, beside restart, while the run's mode has a best run kept (only then
// is it made): plays it, and the screen is there again after it.
class o_button_watch final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_watch"; }
    void on_create() override;
    void on_draw(eng::Draw& d) override;

private:
    eng::Vec2 place() const override { return anchor(96, -96); }
    void action() override;
};

// Under the watch button, where the kept file can be handed to the player (the browser): saves
// the best run as a file of the player's own, to keep or to send.
class o_button_download final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_download"; }
    void on_create() override;
    void on_draw(eng::Draw& d) override;

private:
    eng::Vec2 place() const override { return anchor(96, -34); }
    void action() override;
};

// The board of the room's mode, whose best run the watch button plays.
std::string watched_board();

class o_button_play final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_play"; }
    void on_create() override;

private:
    eng::Vec2 place() const override { return anchor(0, -32); }
    void action() override;
};

class o_button_home final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_home"; }
    void on_create() override;

private:
    eng::Vec2 place() const override { return anchor(-96, 96); }
    void action() override;
};

// The menu screen's tutorial, in the home button's place.
class o_button_book final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_book"; }
    void on_create() override;

private:
    eng::Vec2 place() const override { return anchor(-96, 96); }
    void action() override;
};

// The menu screen's daily shaft, beside the book: it starts today's run at once, and shows
// today's date with the day's best under it.
class o_button_daily final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_daily"; }
    void on_create() override;
    void on_update() override;
    void on_draw(eng::Draw& d) override;

    std::uint32_t day = 0;  // today, as the menu shows it: midnight turns it over
    int best = 0;           // that day's

private:
    eng::Vec2 place() const override;
    void action() override;
    void look_at_the_calendar();
};

class o_button_settings final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_settings"; }
    void on_create() override;

private:
    eng::Vec2 place() const override { return anchor(-32, 96); }
    void action() override;
};

// A button that bounces now and then to remind the player of it: the first bounce 30 frames
// after its creation, then one every 120 frames, each 89 frames long.
struct ReminderBounce {
    bool on = true;
    int countdown = 30;
    double timer = 1, value = 1;  // the spring, at rest

    void step();
};

class o_button_shop final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_shop"; }
    void on_create() override;
    void on_update() override;

    ReminderBounce bounce;

private:
    eng::Vec2 place() const override { return anchor(32, 96); }
    void action() override;
};

class o_button_share final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_share"; }
    void on_create() override;
    void on_update() override;

private:
    eng::Vec2 place() const override;
    void action() override;
};

// Asks for a review; once used it is not shown again.
class o_button_like final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_like"; }
    void on_create() override;

private:
    eng::Vec2 place() const override { return {anchor(96, 0).x, bottom_line()}; }
    void action() override;
};

// 50 coins, once a room: it is not offered again once the award has been given there.
class o_button_award final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_award"; }
    void on_create() override;
    void on_update() override;
    void on_draw(eng::Draw& d) override;

    ReminderBounce bounce;

private:
    eng::Vec2 place() const override { return anchor(0, 160); }
    void action() override;
};

// The maker's mark; it only clicks.
class o_button_company final : public o_par_menu_buttons {
public:
    const char* kind_name() const override { return "o_button_company"; }
    void on_create() override;

private:
    eng::Vec2 place() const override { return {anchor(0, 0).x, bottom_line()}; }
};

// Leaves for the shop or the settings room with this room suspended, to come back to it.
void visit_room(RoomRole visit);
// Back to the menu room, which is built afresh.
void go_home();
// The pause screen's play button: the run goes on.
void resume_run();
