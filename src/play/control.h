// The run controller: input sample, score, camera, menu spring, HUD; and the touch circle.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/game_mode.h"
#include "core/room_table.h"
#include "engine/instance.h"
#include "play/pickups.h"
#include "play/run_state.h"
#include "play/run_traits.h"

// Where the shop and settings screens park the camera: the shop's view top this far below the
// one centred on its hero, the settings screen's at a fixed height.
inline constexpr double shop_view_offset = 170, settings_view_top = 2048;

// How far the run has got to its end. The dump shows the number beside each.
enum class RunEnding {
    playing = 0,          // END 0
    over = 1,             // END 1: the hero died or fell, the score is closed
    game_over_shown = 2,  // END 2: the game-over screen has opened
};

// The camera's opening in a room whose top is the goal, then the run's own following.
enum class CameraStage {
    following = 0,     // YY_GAP 0: after the hero, held down to the limit
    panning_down = 1,  // YY_GAP 1: moving from the goal to the hero at a steady speed
    on_goal = 2,       // YY_GAP 2: centred on the room's top
};

class o_control final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_control"; }
    void on_create() override;
    void on_begin_update() override;
    void on_update() override;
    void on_end_update() override;
    void on_timer(int n) override;
    void on_room_start() override;
    void on_room_end() override;
    void on_draw(eng::Draw& d) override;
    bool timers_held() const override;
    // The point lines and the best-score line; the background calls this after its own drawing.
    void draw_height_markers(eng::Draw& d) const;
    // The best score of this room's mode, kept unless the run is a lesson or a development run.
    void store_best(int score) const;
    // The run on the desktop's board, once, however it ends; a run of no points is none. One
    // that beats its mode's best is kept whole too.
    void record_run();
    // What the room's run is: a lesson's room says so as it is set up, the menu room as it is
    // set up or at the tap that starts its run. Otherwise it holds until the room goes, as the
    // tutorial's own state may change while the room fades out.
    void set_run(const RunTraits& run);
    const RunTraits& run() const { return run_; }

    GameMode MODE_TYPE = GameMode::classic;
    std::uint32_t DAY = 0;  // a daily run's day (YYYYMMDD), whose best it races; 0 for the others
    int SCORE = 0;
    double SCORE_PLACE = 0;
    int SCORE_TOP = 0;
    RunEnding ending = RunEnding::playing;  // END
    std::string REASON;
    int COINS = 0;
    double LIMIT = 0;
    double V_SPD = 0.2;
    bool VIEW_FAST = false;  // VIEW_FAST: the camera has caught up its full speed of chasing the limit
    double v_gen_y = 0, y_shop = 0;
    CameraStage camera_stage = CameraStage::following;  // YY_GAP
    double indi_scale_timer = 1, indi_scale_n = 1;
    double fmenu_timer = 0, fmenu_y = 0;
    double PERK_TIMER = 0;
    std::optional<Perk> PERK_SPRITE;  // the running perk, which the HUD shows by its icon
    bool dance_waits = false;         // PERK_FIXED 0: the colour dance waits for the hook in flight to land
    int c_timer = 0;
    bool RECORDED = false;  // this run's end is told once: to the boards, and its replay kept
    // A development key acted in this run: it sets no best, leaves no ghost and is posted
    // nowhere as a scored run.
    bool DEV_RUN = false;
    // What the room is, looked up once: the HUD asks every frame.
    const RoomTraits* traits = nullptr;

private:
    RunTraits run_;
    // The perks in force when a visit to the shop or settings set the run aside: the visited
    // room starts the run state afresh, and the run takes them back on its return, with the
    // icon and the time left that this controller kept.
    Perks perks_kept_;

    void menu_spring();
    void camera();
    // The view top menu mode parks: the shop's or the settings screen's, or elsewhere.
    double parked_view_top(double elsewhere) const;
    void indicator_spring();
    void cull_below_limit();
};

class o_TOUCH_CIRCLE final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_TOUCH_CIRCLE"; }
    void on_create() override;
    void on_end_update() override;
    void on_draw(eng::Draw&) override {}
};

// Pops the HUD rope indicators.
void indicator_blob();
o_control* run_controller();
// The room's run is a lesson's.
bool lesson_run();
// The room's run is a kept run being watched.
bool watched_run();
// The run's points, coins and end reach the save and the services: not a lesson's, a
// development run's, or a watched one's.
bool run_counts();
// The run has ended, or its game-over screen is open.
bool run_over();
// The pause screen stands the world still, and the run's own frame timers stand with it: the
// fall check, a hook's flight, the perks, this controller's.
bool run_held();
// A development key acted: the room's run is marked.
void mark_dev_run();
// Starts the room's run again: from the menu room a new run of the mode in force (or the
// tutorial's first lesson), from anywhere else the same room rebuilt.
void restart_room();
// A day's daily shaft (today's, from the menu), in a room of its own; the run counts for that
// day however long it lasts.
void start_daily_run(std::uint32_t day);
