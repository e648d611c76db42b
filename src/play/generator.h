// Fills the endless shaft: one row every 128 pixels above the camera.
#pragma once
#include "engine/instance.h"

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
