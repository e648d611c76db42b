// The tutorial's presence in a room where a lesson can be played: it tells the menu room's run
// whether the first lesson is due, and answers what a lesson's run reports.
#pragma once
#include "play/lesson.h"

class o_lesson final : public o_par_lesson {
public:
    const char* kind_name() const override { return "o_lesson"; }
    bool first_lesson_due() const override;
    void first_lesson_started() override;
    void block_clamped(o_hook& hook, o_block_colour& block) override;
    void jump_perk_taken() override;
    void lesson_failed() override;
};
