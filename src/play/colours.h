// The palette, the requested colour, the colourless state and the two game modes.
#pragma once
#include <array>

#include "core/palette.h"
#include "engine/instance.h"

class o_colour_request final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_colour_request"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(eng::Draw&) override {}

    std::array<eng::Colour, block_colour_count + 1> colour{};  // the block colours, then the wall colour
    eng::Colour request_colour = eng::c_white;
};

o_colour_request* colour_holder();
eng::Colour requested_colour();  // white while the room has no colour holder
eng::Colour wall_colour();       // the palette's wall entry
eng::Colour wall_tint();         // what the walls wear now: neutral in the colourless state
eng::Colour random_block_colour();

void colour_request_change();
void colourless_set();
void colours_restore();
void hooks_retint();
void mode_game_change();
