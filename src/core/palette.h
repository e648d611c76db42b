// The colours every part of the game shares. The block palette itself belongs to the colour
// holder of each play room.
#pragma once
#include "engine/types.h"

// The block palette's size; each holder lists the wall's colour after the blocks' ones.
inline constexpr int block_colour_count = 4;

inline constexpr eng::Colour colour_n{153, 158, 132};  // the neutral tint of the colourless state
inline constexpr eng::Colour c_yellow{249, 236, 49};   // highlights and best scores
inline constexpr eng::Colour c_red{255, 0, 0};
inline constexpr eng::Colour shaft_colour{48, 16, 48};
