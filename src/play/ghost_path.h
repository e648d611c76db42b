// The path of a mode's best run: where the hero was in each frame of it, and the score it
// reached. Stored in a file of its own beside the save, as steps of an eighth of a pixel,
// most of them one or two bytes an axis:
//
//   "VGHO", format 1, score, frame count, then for each frame the step from the frame before
//   in x and in y (the first from 0, 0), all as variable-length zigzag integers; last a
//   CRC-32 of everything before it.
//
//   GhostPath best{.score = 7, .points = {{192, 700}, {193, 698}}};
//   write_ghost(dir / ghost_file_name(GameMode::classic), best);
//   write_ghost(dir / daily_ghost_file_name(20261226), best);
//   if (auto ghost = read_ghost(file)) ...                    // none if missing, torn or old
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_mode.h"
#include "engine/types.h"

struct GhostPath {
    int score = 0;
    std::vector<eng::Vec2> points;  // one a frame
};

// A position comes back within half a step (1/16 pixel) of where it was; steps are counted
// from the last position as it will be read back, so the error never grows along the path.
std::string encode_ghost(const GhostPath& path);
std::optional<GhostPath> decode_ghost(std::string_view bytes);

std::string ghost_file_name(GameMode mode);
// The daily shaft's ghost is its day's alone, in a file named for the day
// ("ghost-daily-2026-12-26.bin"), raced only on that day.
inline constexpr std::string_view daily_ghost_prefix = "ghost-daily-";
std::string daily_ghost_file_name(std::uint32_t day);
// The other days' daily ghosts in dir go: only the newest day's best is raced.
void remove_other_daily_ghosts(const std::filesystem::path& dir, std::uint32_t day);
// Written whole (engine/whole_file.h); false, with one line on standard error, when the folder
// cannot take it: the game goes on.
bool write_ghost(const std::filesystem::path& file, const GhostPath& path);
std::optional<GhostPath> read_ghost(const std::filesystem::path& file);
