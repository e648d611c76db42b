// The picture a player shares: the best score of the mode in force, on that mode's
// background (a daily run's: its day's best on Classic's), handed to the share sheet with a
// challenge (a daily run's names its day) and a link to the game.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int share_picture_w = 480, share_picture_h = 359;
inline constexpr const char* share_text = "Are you courageous enough to beat this?:";
// A daily run's line: "Daily Vorlin, 26 Dec: 14".
std::string daily_share_text(std::uint32_t day, int best);

// Eight characters of codes 48 to 122, from the game's random source: the name of the
// picture's temporary file.
std::string hash_name();
// Draws the picture, saves it in the save folder for the share sheet and deletes it again,
// whether the share went through or not. Where the sheet keeps a copy, a note says where.
void share_best_score();
