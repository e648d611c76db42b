// The line that asks for a second Esc before the game quits from the menu. It shows while
// that second press would quit, then fades. Created once for the whole process, like the
// main controller that asks.
#pragma once
#include "engine/instance.h"

class o_quit_prompt final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_quit_prompt"; }
    void on_create() override;
    void on_update() override;
    void on_draw(eng::Draw& d) override;

    double alpha = 0;
};

inline constexpr const char* quit_prompt_words = "Press Esc again to quit";
