// The room table: every room of the game, in room order, with its layout.
#pragma once
#include <vector>

#include "engine/room.h"

std::vector<eng::RoomDef> game_rooms();

// Layout values other code relies on.
inline constexpr int play_room_height = 1024;
inline constexpr double hero_start_x = 192, hero_start_y = 768;
inline constexpr double wall_left_x = 0, wall_right_x = 384;
inline constexpr eng::Colour shaft_colour{48, 16, 48};
