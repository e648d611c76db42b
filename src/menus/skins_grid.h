// Which skins the player owns: 15 columns by 3 rows, one cell per skin, numbered down each
// column and then across (k = 3c + r). A cell holds -1 while its skin is locked and the skin's
// picture number, which is k, once it is owned. The save map keeps it as text: a JSON array
// of the 45 cells in that order.
//
//   SkinGrid grid = skins_from_text(stored).value_or(skins_default());
//   if (grid[skin_index(c, r)] == skin_locked) ... skin_price(skin_index(c, r)) ...
#pragma once
#include <array>
#include <optional>
#include <string>

#include "common/skins.h"

inline constexpr int S_GRID_W = 15, S_GRID_H = 3;
static_assert(S_GRID_W * S_GRID_H == skin_count, "one cell a skin");
inline constexpr int skin_locked = -1;

using SkinGrid = std::array<int, skin_count>;

constexpr int skin_index(int column, int row) { return S_GRID_H * column + row; }
// In coins: the first skin is free, the last costs 220.
constexpr int skin_price(int index) { return 5 * index; }

// What a new player owns: the first skin alone.
SkinGrid skins_default();
// None unless the text is an array. Its first 45 cells are read in order and the rest ignored;
// cells it lacks, or that hold no whole number, are as a new player's. A number that names no
// skin locks its cell, and an owned cell holds its own picture whatever number it was stored
// with.
std::optional<SkinGrid> skins_from_text(const std::string& text);
std::string skins_to_text(const SkinGrid& grid);
int skins_owned(const SkinGrid& grid);
