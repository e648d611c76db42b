// The guide hands: animated pointers that show, again and again, the gesture a lesson needs.
// Every kind is of the family o_par_tut_hands, which a death in a lesson removes whole.
#pragma once
#include "engine/instance.h"

class o_par_tut_hands : public eng::Instance {
public:
    int TUT_STAGE = 0;    // the lesson step being shown; -1 nothing more to show
    int TUT_NUMBER = -1;  // the demonstration asked to start; it fades in while 0 or more
    int TUT_ACTION = -1;  // the demonstration that plays; -1 none
    int order = 0;        // the phase of the playing demonstration
    double my_alpha = 0;
    double shade_pass = 7;  // how far the hand hovers over its shadow: 7 lifted, 0 pressed
    double x1 = 0, y1 = 0;  // the anchor, where the trail behind the hand begins
};

// Lesson 1: aim at the block, then cut the two starting ropes.
class o_tut_hand_0 final : public o_par_tut_hands {
public:
    const char* kind_name() const override { return "o_tut_hand_0"; }
    void on_create() override;

    eng::Id object_need = eng::no_id;  // the hook whose weld began stage 1
    eng::Id start_hook_1 = eng::no_id, start_hook_2 = eng::no_id;
};

// Lesson 2: aim at the jump perk.
class o_tut_hand_1 final : public o_par_tut_hands {
public:
    const char* kind_name() const override { return "o_tut_hand_1"; }
};

// Lesson 3: double tap until the goal block is in sight, then aim at it.
class o_tut_hand_2 final : public o_par_tut_hands {
public:
    const char* kind_name() const override { return "o_tut_hand_2"; }
};

// Lesson 4: aim at a block of the requested colour or at the far wall; cut the lowest rope.
class o_tut_hand_3 final : public o_par_tut_hands {
public:
    const char* kind_name() const override { return "o_tut_hand_3"; }
};
