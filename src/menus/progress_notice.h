// A small notice at the top of the open menu (the menu, pause and game-over screens) for each
// reason the player's progress may not be kept (common/progress_problems.h), in plain words.
// Each is shown in full once: one cut short by the menu closing comes back the next time it
// opens. It takes no input, so it never stands in the way of play. Created once for the whole
// process, so a room change does not cut it.
#pragma once
#include "common/progress_problems.h"
#include "engine/instance.h"

class o_progress_notice final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_progress_notice"; }
    void on_create() override;
    void on_update() override;
    void on_draw(eng::Draw& d) override;

    enum class Telling { idle, telling, fading };
    Telling telling = Telling::idle;
    ProgressProblem problem{};  // what is told, while not idle
    int frames_told = 0;        // in view so far
    double alpha = 0;
};

// The notice's words for a problem, two short lines.
const char* progress_problem_words(ProgressProblem p);
