// The signs that end a lesson: success leads on to the next lesson's room, failure plays the
// lesson again. Both stand in the middle of the view, whatever the camera does.
#pragma once
#include "engine/instance.h"

class o_tut_good final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_tut_good"; }
    void on_create() override;
    void on_end_update() override;
    void on_timer(int n) override;
};

class o_tut_bad final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_tut_bad"; }
    void on_create() override;
    void on_end_update() override;
    void on_timer(int n) override;
    void on_draw(eng::Draw& d) override;
};

// Where a sign is made, out of sight: it moves to the middle of the view at its first end update.
inline constexpr double sign_start_x = -400;
// How long a sign shows before the room changes.
inline constexpr int sign_frames = 120;
