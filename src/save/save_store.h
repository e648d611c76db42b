// The player's progress as the game uses it: the save map in memory and the operations on
// it. Most change only the map; the ones marked "writes" also write the file, unless it could
// not be read at start-up: it is then left as it was, and the first write says so. The store
// knows nothing of rooms or instances: callers pass what it needs and apply what it returns.
//
//   sv_load(save_dir);                          // once, at start-up
//   sv_coins_set(sv_coins_get() + 1);
//   sv_update();                                // the map reaches SAV.sav
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/game_mode.h"
#include "save/save_map_fwd.h"

void sv_load(const std::filesystem::path& dir);  // read, create or upgrade the file
SaveMap& SAV_MAP();                              // the map in memory
void sv_new_file();                              // defaults, writes
void sv_update();                                // writes the map as it is
void sv_fatal_reset();                           // defaults, writes
// Around a watched replay: sv_hold keeps the map as it stands and no write reaches the file
// until sv_release puts the map back, so nothing the replay's run does is kept.
void sv_hold();
void sv_release();

int sv_coins_get();  // never below 0
void sv_coins_set(int coins);
int sv_topscore_get(GameMode mode);
void sv_topscore_set(GameMode mode, int score);
// The daily shaft's best of a day (YYYYMMDD); 0 for a day with none. The save keeps the bests
// of the last days_in_week days up to the one set, so setting one lets the older ones go.
int sv_daily_best_get(std::uint32_t day);
void sv_daily_best_set(std::uint32_t day, int score);
void sv_skins_update(const std::string& grid_text);  // writes
std::optional<std::string> sv_skins_grid_load();     // none until a grid has been stored
int sv_my_skin_get();                                // always one of the skins
void sv_my_skin_set(int skin);
int sv_tutorial_get();
void sv_tutoral_done();
int sv_sound_get(bool music);
void sv_sound_set(int value, bool music);
int sv_remind_get();
void sv_remind_set(int n);
