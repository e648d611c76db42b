// The player the world board knows this device as: 128 random bits, as 32 hexadecimal digits,
// made the first time and kept in board-player.txt in the save folder. It names no one: the
// board shows a name it derives from it.
//
//   const std::string id = board_player(save_dir);   // "3f1c..." (32 digits)
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

inline constexpr const char* board_player_file_name = "board-player.txt";
inline constexpr std::size_t board_player_digits = 32;

// The kept id, or a new one, written whole, when there is none or what is there is not an id.
// A folder that cannot take it gives an id for this session alone, with a line on standard error.
std::string board_player(const std::filesystem::path& save_dir);
bool is_board_player(std::string_view text);
