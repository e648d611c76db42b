// The picture a player shares: the best score of the mode in force, on that mode's
// background, handed to the share sheet with a challenge and a link to the game.
#pragma once
#include <string>

inline constexpr int share_picture_w = 480, share_picture_h = 359;
inline constexpr const char* share_text = "Are you courageous enough to beat this?:";

// Eight characters of codes 48 to 122, from the game's random source: the name of the
// picture's temporary file.
std::string hash_name();
// Draws the picture, saves it in the save folder for the share sheet and deletes it again,
// whether the share went through or not. Where the sheet keeps a copy, a note says where.
void share_best_score();
