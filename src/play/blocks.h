// The solid blocks hooks weld to and the hero is crushed by.
#pragma once
#include "engine/instance.h"
#include "presentation/paint.h"

class o_par_block : public o_par_solid {};

// A segment of the shaft's walls; the column climbs with the camera.
class o_block final : public o_par_block {
public:
    const char* kind_name() const override { return "o_block"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(eng::Draw& d) override;
};

class o_block_colour final : public o_par_block {
public:
    const char* kind_name() const override { return "o_block_colour"; }
    void on_create() override;
    void on_update() override;
    void on_draw(eng::Draw& d) override;

    double h = 0;
    double extra_h = 1;
    bool clamped = false;  // clamped: a hook is welded to it
    double angle = 0;
    double scale_n = 1, scale_timer = 1;
    bool still = false;  // a lesson's block holds its place

private:
    bool closing_on_hero() const;
};

class o_spike_block final : public o_par_block {
public:
    const char* kind_name() const override { return "o_spike_block"; }
    void on_create() override;
    void on_draw(eng::Draw& d) override;
};

class o_temp_block final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_temp_block"; }
    void on_create() override;
    void on_update() override;

    double h = 0;
};

inline constexpr double wall_segment_height = 512;
inline constexpr double wall_column_height = 4096;
inline constexpr double block_bounce_left = 39, block_bounce_right = 345;
