// The board card's World page, where a world board is set: the chosen board's top ten and
// where the player stands on it, a spinner while it loads, and "Can't reach the board" when no
// answer comes. The day's daily board is chosen first; Classic and Time are a press away.
// Places are from the card's centre at its full size.
//
//   if (auto choice = world_choice_at(dx, dy)) world.ask(world_board_of(*choice));
//   draw_world_page(d, cx, cy, k, chosen, world, frame);
#pragma once
#include <optional>

#include "engine/draw.h"
#include "services/world_board.h"

enum class WorldChoice { daily, classic, time };

WorldBoardName world_board_of(WorldChoice choice);
// The board choice a press lands on, if any.
std::optional<WorldChoice> world_choice_at(double dx, double dy);
// k is the card's scale; frame turns the spinner.
void draw_world_page(eng::Draw& d, double cx, double cy, double k, WorldChoice chosen,
                     const WorldBoard& world, long frame);
