// The guide hands: animated pointers that show, again and again, the gesture a lesson needs.
// Every kind is of the family o_par_tut_hands, which a death in a lesson removes whole.
//
// All hands share one cycle: a demonstration asked for (TUT_NUMBER) fades in at its start,
// then plays (TUT_ACTION) its phases one after the other (order): press, move, lift, fade
// out; once it has ended the next one is asked for, unless the player is touching the screen.
// The kinds differ in their tables of phases, their targets and trails, and in rules of their
// own, which run before the cycle.
#pragma once
#include <optional>
#include <span>

#include "engine/instance.h"

class o_hero;
class o_hook;
class o_block_colour;

// Where a hand is made: out of sight, until its first demonstration puts it in place.
inline constexpr double hand_start_x = -100;

class o_par_tut_hands : public eng::Instance {
public:
    void on_create() override;
    void on_update() override;
    void on_draw(eng::Draw& d) override;

    int TUT_STAGE = 0;    // the lesson step being shown; -1 nothing more to show
    int TUT_NUMBER = -1;  // the demonstration asked to start; it fades in while 0 or more
    int TUT_ACTION = -1;  // the demonstration that plays; below 0 none
    int order = 0;        // the phase of the playing demonstration
    double my_alpha = 0;
    double shade_pass = 7;  // how far the hand hovers over its shadow: 7 lifted, 0 pressed
    double x1 = 0, y1 = 0;  // the anchor, where the trail behind the hand begins

    static constexpr int no_demonstration = -1;

protected:
    // How a value eases towards its target: by a fixed step a frame, or by a share of what is
    // left, which settles on the target once it is close.
    struct Ease {
        enum class Kind { step, factor } kind;
        double amount;
        double toward(double value, double target) const;
    };
    static constexpr Ease step(double per_frame) { return {Ease::Kind::step, per_frame}; }
    static constexpr Ease factor(double share) { return {Ease::Kind::factor, share}; }

    enum class Action { press, move, lift, fade_out };
    // When a move has got there: level with the target, on it, or on it to the pixel.
    enum class Arrival { level, on_target, on_target_pixel };
    struct Phase {
        Action action;
        Ease ease;
        Arrival arrival = Arrival::level;  // moves
        double appear = 0;                 // moves: how fast the hand fades in as it goes
        bool burst = false;                // presses: the tap lands with a small burst
    };
    using Phases = std::span<const Phase>;
    static constexpr Phase press(Ease e, bool burst = false) { return {Action::press, e, {}, 0, burst}; }
    static constexpr Phase lift(Ease e) { return {Action::lift, e}; }
    static constexpr Phase move(Ease e, Arrival a = Arrival::level, double appear = 0) {
        return {Action::move, e, a, appear};
    }
    static constexpr Phase fade_out(Ease e) { return {Action::fade_out, e}; }

    enum class Trail { none, aim_dots_from_anchor, aim_dots_from_hero, cut_dashes, double_tap_words };

    // The kind's own rules, at the start of every update; a hand may destroy itself there.
    virtual void lesson_rules() {}
    // And at its end.
    virtual void after_cycle() {}
    virtual Ease fade_in() const = 0;
    // Where a fade-in is heading; a hand can turn it into a fade-out.
    virtual double fade_in_target() const { return 1; }
    // Whether an idle hand asks for its next demonstration.
    virtual bool may_ask() const { return true; }
    // Puts the hand, and the anchor where the kind's rules say so, at a demonstration's start.
    virtual void go_to_start(int demonstration) = 0;
    virtual Phases phases(int demonstration) const = 0;
    // Where the demonstration's move goes; none, and the move is over at once.
    virtual std::optional<eng::Vec2> move_target(int demonstration) const = 0;
    virtual Trail trail() const = 0;

    bool playing(int demonstration) const { return TUT_ACTION == demonstration; }
    // Switches to a demonstration at once, without a fade-in, hand and anchor at p.
    void play_now(int demonstration, double alpha, eng::Vec2 p);
    void place(eng::Vec2 p, bool with_anchor);
    o_hero* hero() const;
    // The coloured block that is n-th in creation order, counted from 0.
    o_block_colour* colour_block(int n) const;
    // Whether a hook fired from a to b would strike no coloured block but the one left out: the
    // hook is as wide as its overlap circle, and a drifting block counts wherever it may be
    // while the player copies the aim and the hook flies.
    bool in_sight(eng::Vec2 a, eng::Vec2 b, const eng::Instance* left_out) const;
    // Whether a gesture may end at p: a finger can only copy what the view shows.
    bool in_view(eng::Vec2 p) const;

    // A cut to show across a hook's rope, and whether one can be shown: its ends clear of the
    // touch circle, where a press would aim instead, inside the view and the walls, and its
    // line across no other rope where it can be, never across all.
    struct Cut {
        eng::Vec2 from, to;
    };
    std::optional<Cut> cut_across(const o_hook& hook, const o_hero& h) const;
    // Whether both ends of a cut shown can still be copied, the hero having moved on.
    bool copyable(const Cut& c) const;
    // The hook lowest in the room (largest y), or none.
    o_hook* lowest_hook() const;

private:
    void play_phase(int next);
    bool move_on(const Phase& p);
    void draw_trail(eng::Draw& d) const;
};

// Lesson 1: aim at the block, then cut the two starting ropes. Its stage is the number of the
// demonstration it shows.
class o_tut_hand_0 final : public o_par_tut_hands {
public:
    const char* kind_name() const override { return "o_tut_hand_0"; }
    void on_create() override;

    enum Demonstration { aim = 0, cut_left = 1, cut_right = 2 };

    eng::Id object_need = eng::no_id;  // the hook whose weld began stage 1
    eng::Id start_hook_1 = eng::no_id, start_hook_2 = eng::no_id;

private:
    void lesson_rules() override;
    Ease fade_in() const override;
    void go_to_start(int demonstration) override;
    Phases phases(int demonstration) const override;
    std::optional<eng::Vec2> move_target(int demonstration) const override;
    Trail trail() const override;
};

// Lesson 2: aim at the jump perk, until the perk has been taken and the hero hangs again. With
// no rope free an aim fires nothing, so the hand shows a cut first.
class o_par_perk_hands : public o_par_tut_hands {
public:
    enum Demonstration { aim = 0, cut = 1 };

protected:
    void lesson_rules() override;
    void after_cycle() override;
    Ease fade_in() const override;
    double fade_in_target() const override;
    void go_to_start(int demonstration) override;
    Phases phases(int demonstration) const override;
    std::optional<eng::Vec2> move_target(int demonstration) const override;
    // The hands of the first two lessons and the shop's leave no trail once they cannot be seen.
    Trail trail() const override;
    virtual Trail visible_trail() const = 0;

private:
    std::optional<Cut> shown_cut;  // where the cut demonstration goes, while one can be shown
};

class o_tut_hand_1 final : public o_par_perk_hands {
public:
    const char* kind_name() const override { return "o_tut_hand_1"; }

private:
    Trail visible_trail() const override { return Trail::aim_dots_from_anchor; }
};

// The same aim drawn as a cut; no lesson places it, and the jump perk does not stop it.
class o_tut_hand_shop final : public o_par_perk_hands {
public:
    const char* kind_name() const override { return "o_tut_hand_shop"; }

private:
    Trail visible_trail() const override { return Trail::cut_dashes; }
};

// The hands of the last two lessons rest after a double tap: the player has just done what
// they show.
class o_par_pausing_hands : public o_par_tut_hands {
public:
    void on_timer(int n) override;

    int pause = 0;

protected:
    void after_cycle() override;
    Ease fade_in() const override;
    double fade_in_target() const override;
    bool may_ask() const override { return pause == 0; }
};

// Lesson 3: double tap until the goal block is in sight, then aim at it.
class o_tut_hand_2 final : public o_par_pausing_hands {
public:
    const char* kind_name() const override { return "o_tut_hand_2"; }

    enum Demonstration { double_tap = 0, aim = 1 };

private:
    void lesson_rules() override;
    void go_to_start(int demonstration) override;
    Phases phases(int demonstration) const override;
    std::optional<eng::Vec2> move_target(int demonstration) const override;
    Trail trail() const override;
    eng::Vec2 tap_spot() const;
};

// Lesson 4: aim at a block of the requested colour or at the far wall; cut the lowest rope, or
// first a rope to a block about to drift the hero into a wall.
class o_tut_hand_3 final : public o_par_pausing_hands {
public:
    const char* kind_name() const override { return "o_tut_hand_3"; }

    enum Demonstration { wait = 0, aim = 1, cut = 2 };
    static constexpr int cut_broken_off = -5;

    double pass_space = 192;  // how high above the hero the wall point being tried is
    double XX_target = 0, YY_target = 0;
    double cut_x1 = 0, cut_y1 = 0, cut_x2 = 0, cut_y2 = 0;

private:
    void lesson_rules() override;
    void go_to_start(int demonstration) override;
    Phases phases(int demonstration) const override;
    std::optional<eng::Vec2> move_target(int demonstration) const override;
    Trail trail() const override;

    void show_cut_across(const o_hook& hook, const o_hero& h);
    void aim_at_block(o_block_colour& block, const o_hero& h);
    void aim_at_wall(const o_hero& h);
    o_block_colour* block_to_aim_at(const o_hero& h) const;
    o_hook* rope_to_pinning_block(const o_hero& h) const;
    bool pins_soon(const o_block_colour& block, const o_hero& h) const;
    void next_wall_height();

    eng::Id target_block = eng::no_id;  // what this update's aim points at; none: the wall
};
