// The one process-wide controller: room transitions, the first-time cover, restart, the back
// key and the values carried from room to room.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/game_mode.h"
#include "engine/instance.h"

inline constexpr const char* restart_token = "RESTART";

// A room transition's stage: the view darkens, the room switches at full dark, then it clears.
enum class Fade {
    none,       // TRAN 0
    darkening,  // TRAN 1, order 0
    clearing,   // TRAN 1, order 1
};

class o_MAIN_CONTROL final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_MAIN_CONTROL"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_update() override;
    void on_step_end() override;  // the fade's step, and the room switch it asks for
    void on_late_draw(eng::Draw& d) override;

    Fade fade = Fade::none;  // TRAN and order
    std::string my_room;     // a room name, restart_token, or "" for none
    double black_alpha = 0;
    bool FIRST_TIME = true;  // FIRST_TIME: the cover over the first frames holds before it fades
    double FIRST_TIME_ALPHA = 1;
    std::string ROOM_PREV = "r_menu_just";
    bool ROOM_MENU_ON = false;  // ROOM_MENU_ON: the shop or settings visit began at the menu, not in a run
    std::string ROOM_LINE_STRING_DS;
    GameMode GAME_MODE = GameMode::classic;  // the menu switch's: Classic or Time
    // The day whose shaft the daily room plays: the day its run was started on, however long
    // it lasts.
    std::uint32_t DAILY_DAY = 0;
    // The menus answer the back key first (pause, back, home); false when none of them is up,
    // and the key then quits. The menus sit above this controller, so the shell wires it.
    std::function<bool()> answer_back_key;
    // P: the menus pause or resume a run.
    std::function<void()> answer_pause_key;
    // A lost window or a trip to the background: the menus pause a run and write the save.
    std::function<void()> answer_interruption;
    // Between frames too, when a phone announces the background.
    void interrupted();
    // Esc was pressed where the back key would quit, and a second Esc now quits.
    bool quit_asked() const;

private:
    void back_key();
    void escape_key();
    std::optional<long> quit_asked_at_;  // the frame of that first Esc
    void cover(eng::Draw& d, double alpha) const;
};

// Starts a fading transition to target (a room or restart_token). discard throws the room
// being left away instead of suspending it.
void room_trans(std::string_view target, bool discard);
// The view is fading out of one room or into the next: a choice has been made, and presses
// wait until the fade is over.
bool room_fading();
