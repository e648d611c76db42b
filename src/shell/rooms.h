// The rooms of the game, in the room table's order, each with the layout its role gives it.
#pragma once
#include <vector>

#include "engine/room.h"

std::vector<eng::RoomDef> game_rooms();
