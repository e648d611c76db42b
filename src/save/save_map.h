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
#include "save/save_map_fwd.h"

// Every known key to its default; keys the game does not know are left alone.
void sv_sub_reset_system(SaveMap& map);
// Adds every missing key with its default, keeps the others, and stamps this version.
void sv_update_system_version(SaveMap& map);

std::string save_map_to_text(const SaveMap& map);

struct SaveMapText {
    SaveMap map;
    bool whole = false;  // the text held one whole object (anything after it is ignored)
};
// Never throws. Every value is read as it stands, nested ones too, so keys the game does not
// know are carried along unchanged. Damaged text gives the top-level pairs read before the
// damage; text that is not an object gives an empty map.
SaveMapText read_save_map_text(const std::string& text);
SaveMap save_map_from_text(const std::string& text);  // the map alone

// file: how SAV.sav was found. missing: the map is fresh defaults, already written.
// damaged: the file could not be read whole; it was set aside (SAV.sav.damaged-<time>), and
// the map, what could be read of it with every key it lacked, was written in its place.
// unreadable: the map is the defaults (or what a damaged file gave, when it could not be set
// aside), and nothing was written.
SaveMap load_save_map(const std::filesystem::path& dir, SavFileState& file);
bool write_save_map(const std::filesystem::path& dir, const SaveMap& map);

// The stored whole number, a stored real truncated (and clamped to int); the key's default
// when it is missing or not a number, so an odd file cannot crash the game.
int save_int(const SaveMap& map, const char* key);
