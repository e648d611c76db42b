// Fills the endless shaft: one row every 128 pixels above the camera.
#pragma once
#include "engine/instance.h"
#include "engine/random.h"

// What chance puts in a row of the shaft: its blocks' places, drifts and colours, its pickups.
// A daily run fills each row from a stream of its own, made from the room's seed and the row's
// height, so that every player of the day meets the same rows whatever else has drawn from the
// room's stream; other runs, and everything outside the filling of a row, draw from the room's.
eng::Random& shaft_random();

class o_GENERATOR final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_GENERATOR"; }
    void on_create() override;
    void on_update() override;
    void on_draw(eng::Draw&) override {}

    double LEVEL = 0;
    double lvl = 0;

private:
    void fill_row(double y);
};
