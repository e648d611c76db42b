// A blurred, darkened snapshot of the view, taken once and faded in, with the frame rate
// over it. Rooms that want it place it; what is drawn in front of it stays sharp.
#pragma once
#include "engine/draw.h"
#include "engine/instance.h"

class o_blur_control final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_blur_control"; }
    void on_create() override;
    void on_end_update() override;
    void on_step_end() override;
    void on_draw(eng::Draw& d) override;
    void on_room_end() override;

    eng::Canvas surf;  // the blurred snapshot, as large as the view; none until first drawn
    int DRAW = 1;
    double alpha = 0;  // the snapshot's opacity, easing up to 1
};

// The blur the snapshot is taken through: a soft blur a few pixels wide, edges held.
void shd_blur(eng::Pixels& picture);
