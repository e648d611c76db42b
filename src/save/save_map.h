// The save map: every bit of progress and every setting, as one JSON object whose key order
// is the order the defaults are set in. Its text form is what SAV.sav holds.
//
//   SavFileState file;
//   SaveMap map = load_save_map(dir, file);  // never fails: damage falls back to defaults
//   map["COINS"] = save_int(map, "COINS") + 1;
//   write_save_map(dir, map);
#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "save/save_file.h"

using SaveMap = nlohmann::ordered_json;

// Every known key to its default; keys the game does not know are left alone.
void sv_sub_reset_system(SaveMap& map);
// Adds every missing key with its default, keeps the others, and stamps this version.
void sv_update_system_version(SaveMap& map);

std::string save_map_to_text(const SaveMap& map);
// Never throws. Damaged text gives the top-level pairs read before the damage; a value that
// is not a number, text or flag is dropped; text that is not an object gives an empty map.
SaveMap save_map_from_text(const std::string& text);

// file: how SAV.sav was found. missing: the map is fresh defaults, already written.
// unreadable: the map is the defaults, and nothing was written.
SaveMap load_save_map(const std::filesystem::path& dir, SavFileState& file);
bool write_save_map(const std::filesystem::path& dir, const SaveMap& map);

// The stored whole number, a stored real truncated (and clamped to int); the key's default
// when it is missing or not a number, so an odd file cannot crash the game.
int save_int(const SaveMap& map, const char* key);
