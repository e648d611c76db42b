// What the last two lessons point at: the goal marker over the block to reach in the
// double-tap lesson, and the arrow that sends the hero up in the climbing lesson.
#pragma once
#include "engine/instance.h"

// Only marks the goal: the block that overlaps it wins the lesson when a hook clamps it.
class o_tut_target final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_tut_target"; }
    void on_create() override;
};

class o_tut_arrow final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_tut_arrow"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_update() override;

    int fading = 0;
};
