// Short effects that play their animation once and go.
#pragma once
#include "engine/instance.h"

class Effect : public eng::Instance {
public:
    void on_animation_end() override { destroy(); }
};

// The slash of a cut, made at the cut's start; its horizontal scale stretches the picture
// to the cut.
class o_eff_slide final : public Effect {
public:
    const char* kind_name() const override { return "o_eff_slide"; }
    void on_create() override;
    // Stretches and turns the slash to end at (end_x, end_y).
    void stretch_to(double end_x, double end_y);
};

// The hero's death, in the colour the hero wore: made by explode_hero, which gives the tint
// before the shards burst.
class o_eff_explosion final : public Effect {
public:
    const char* kind_name() const override { return "o_eff_explosion"; }
    void on_create() override;
    void burst(eng::Colour tint);
};

o_eff_explosion& explode_hero(eng::Room& room, double x, double y, eng::Colour tint);

class o_eff_reward_explosion final : public Effect {
public:
    const char* kind_name() const override { return "o_eff_reward_explosion"; }
    void on_create() override;
};

// The creator sets the tint right after creating it; the burst waits a frame for that.
class o_eff_explosion_block final : public Effect {
public:
    const char* kind_name() const override { return "o_eff_explosion_block"; }
    void on_create() override;
    void on_timer(int n) override;
};

class o_mini_explosion final : public Effect {
public:
    const char* kind_name() const override { return "o_mini_explosion"; }
    void on_create() override;
};

class o_macro_explosion final : public Effect {
public:
    const char* kind_name() const override { return "o_macro_explosion"; }
    void on_create() override;
};

// LET'S DO IT, shown in the room that follows the last lesson: make it with
// process.rt->create_global<o_eff_lets_do>(0, 0) so that it outlives the room change.
class o_eff_lets_do final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_eff_lets_do"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_update() override;
    void on_draw(eng::Draw& d) override;

    int done = 0;
    double scale_timer = 0, scale_n = 0;
};
