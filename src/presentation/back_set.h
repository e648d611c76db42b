// The shaft behind the play: backdrop, side strips and walls, the side decorations, then
// whatever the run draws just in front of the shaft (its height markers).
#pragma once
#include <functional>

#include "engine/instance.h"

class o_back_set final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_back_set"; }
    void on_create() override;
    void on_step_end() override;
    void on_draw(eng::Draw& d) override;

    bool colourless = false;  // colourless 1: the walls are drawn in the neutral colour
    // Drawn right after the shaft, behind everything else of the room.
    std::function<void(eng::Draw&)> on_shaft_drawn;
    // No run has begun in the room: the side decorations scroll as if the hero climbed.
    std::function<bool()> menu_mode;

private:
    void draw_decorations(eng::Draw& d, const eng::ViewRect& v) const;

    double R_add = 0;  // how far the side decorations have scrolled in menu mode
};
