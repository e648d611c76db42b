// The hero: the player's body, its gestures, its eye and its fall check.
#pragma once
#include "engine/instance.h"

// A Time run's clock, in frames: ten seconds.
inline constexpr int life_time_frames = 600;

class o_hero final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_hero"; }
    void on_create() override;
    void on_update() override;
    void on_timer(int n) override;
    void on_key_press(eng::KeyCode k) override;
    void on_contact(const eng::Contact& c, eng::Instance& other) override;
    void on_room_start() override;
    void on_step_end() override;
    void on_draw(eng::Draw& d) override;
    bool timers_held() const override;

    // Takes the hero out of play after a death: parked left of the shaft, hidden, no physics.
    void park();

    bool PULL = false;  // PULL: the press aims a hook, shot at the release
    bool CUT = false;   // CUT: the press cuts the ropes at the release
    double x1 = 0, y1 = 0;
    double T_MB_X = 0, T_MB_Y = 0;
    bool DEAD = false;            // DEAD
    bool checking_under = false;  // checking_under: below the view, the fall check runs
    bool debug_mode = false;      // DEBUG_MOD: 1 on, -1 off; Space flies the hero freely
    double scale = 1;
    double scale_timer = 1, scale_n = 1, scale_nn = 1;
    double decor_timer = 0, decor_x = 0;
    int LIFE_TIMER = life_time_frames;
    int LIFE_TIMER_START = 0;
    int COIN_ACH = 0, WHY_ACH = 0, CLOSE_ACH = 0;
    int c_points_prev = 0;
    int EYE_MOVE = 0;
    int SKIN_EVENT = 0, SKIN_EVENT_DIR = 0;
    double SKIN_gap_x = 0, SKIN_gap_y = 0;
    double SKIN_scale = 1;
    int SKIN_blink_timer = 0, SKIN_blink = 0;
    int SKIN_image = 0;

private:
    // The firing origin is where the hero stood when this frame's update began.
    void press();
    void release(double origin_x, double origin_y);
    void fire(double origin_x, double origin_y);
    void finish_cut();
    void start_run_from_menu();
    void double_tap();
    void play_button_feedback();
    void crush_test();
    void step_skin(int step);
    void decor_circles();
    void debug_flight();
    void life_timer();
    void eye_gaze();
    void blink();
    void eye_event_switch();
    void eye_event_step();
    void fall_check_arm();
    void fall_check_confirm();
    bool below_view() const;
    bool on_touch_circle(double px, double py) const;
    bool on_self(double px, double py) const;
    void draw_guide(eng::Draw& d) const;
    void draw_eye(eng::Draw& d, double ball_radius) const;
    void draw_colour_badge(eng::Draw& d, double s) const;
};
