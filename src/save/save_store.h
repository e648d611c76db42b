// The player's progress as the game uses it: the save map in memory (G.SAV_MAP) and the
// operations on it. Most change only the map; the ones marked "writes" also write the file,
// unless it could not be read at start-up: it is then left as it was, and the first write says so.
#pragma once
#include <optional>
#include <string>

void sv_load();                 // at start-up: read, create or upgrade the file
void sv_new_file();             // defaults, writes
void sv_update();               // writes the map as it is
void sv_fatal_reset();          // defaults, writes; TUTORIAL follows the map

int sv_coins_get();
void sv_coins_set(int coins);
int sv_topscore_get();          // the best of the current room's mode
void sv_topscore_set(int score);  // ignored while the tutorial runs
void sv_skins_update(const std::string& grid_text);  // writes
std::optional<std::string> sv_skins_grid_load();     // none until a grid has been stored
int sv_my_skin_get();
void sv_my_skin_set(int skin);
int sv_tutorial_get();
void sv_tutoral_done();
int sv_sound_get(bool music);
void sv_sound_set(int value, bool music);
int sv_remind_get();
void sv_remind_set(int n);
