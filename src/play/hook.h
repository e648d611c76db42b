// Hooks, their ropes, and the rope registry that counts, cuts and carries them.
#pragma once
#include <string>
#include <vector>

#include "engine/instance.h"

// A rope as the registry knows it. The hook keeps its own record; the registry refers to it
// through the hook's id, so a record of a destroyed hook goes with its hook.
struct RopeRecord {
    double hook_x = 0, hook_y = 0;  // refreshed by lines_update
    double hero_x = 0, hero_y = 0;  // where the hero was when the rope was registered
    eng::Id hook = eng::no_id;
};

// FIXED: how far a hook has come to holding. Welding lasts one frame; the rope is registered
// in the next.
enum class HookFix { flying = 0, welding = 2, registered = 3 };

class o_hook final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_hook"; }
    void on_create() override;
    void on_update() override;
    void on_timer(int n) override;
    void on_contact(const eng::Contact& c, eng::Instance& other) override;
    void on_destroy() override;
    void on_draw(eng::Draw& d) override;
    bool timers_held() const override;

    // Where the rope is fixed: the followed block's face, the wall's inner face, or the hook.
    eng::Vec2 anchor_point() const;
    bool welded() const { return FIXED != HookFix::flying; }

    double h = 0, v = 0;
    HookFix FIXED = HookFix::flying;
    int START = 0;
    bool lifts_at_start = false;  // a lesson's starting hook rises instead of going to a wall
    eng::Rope JOINT;
    eng::Weld JOINT_WELD;
    eng::Id clamped_obj = eng::no_id;
    eng::Id follow = eng::no_id;
    double x_gap = 0, y_gap = 0;
    bool bursts = true;  // noblow 0; 1 when every hook goes at once without its burst
    RopeRecord line_list;

private:
    // A fast hook that clips a corner touches the block's body in the middle of a step and is
    // turned aside, its overlap shape clear of the block again by the step's end.
    eng::Id touched_block = eng::no_id;

    void strike();
    void weld_to(eng::Instance& block);
    void register_rope();
};

inline constexpr double hook_scale = 2.0 / 7.0;
// What a hook strikes: everything its overlap circle touches on the way.
inline constexpr double hook_overlap_radius = 8;
// A fired hook's h and v along its aim, and the pixels a second each unit of them makes.
inline constexpr double hook_fire_speed = 20;
inline constexpr double hook_speed_factor = 100;

int lines_number();
int rope_limit();
void lines_update();
std::vector<eng::Id> lines_check_for_cut(double x1, double y1, double x2, double y2);
double lines_intersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       bool segment);
// The registry as text and back, to carry it across a visit to the shop or settings room.
std::string lines_to_text();
void lines_from_text(const std::string& text);
// Destroys every hook; with blow false none of them bursts into particles.
void hooks_destroy_all(bool blow);
bool hook_in_flight();
