// What a watcher sees over a kept run played again: a blinking "REPLAY" at the top of the view
// with the speed it plays at, and a close button at the top right. It only draws: the watch
// itself reads the watcher's taps, and the close button's place from here.
//
//   room.create<o_replay_mark>(0, 0)->speed = 2;
#pragma once
#include "engine/instance.h"
#include "engine/types.h"

// The close button, in view pixels, and how far from its centre a tap still hits it.
inline constexpr eng::Vec2 replay_close_at{352, 28};
inline constexpr double replay_close_reach = 26;

class o_replay_mark final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_replay_mark"; }
    void on_create() override;
    void on_overlay_draw(eng::Draw& d) override;
    void on_draw(eng::Draw&) override {}

    int speed = 1;  // times real speed
};

bool on_replay_close(double view_x, double view_y);
