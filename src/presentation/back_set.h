// The shaft behind the play: backdrop, side strips and walls, then the height markers.
#pragma once
#include "engine/instance.h"

class o_back_set final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_back_set"; }
    void on_create() override;
    void on_draw(eng::Draw& d) override;

    int colourless = 0;
};
