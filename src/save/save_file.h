// SAV.sav, the one file that holds the player's progress: an INI file whose section MAIN
// holds the key SAV, and SAV holds the whole save map as one line of text.
//
//   if (sav_file_exists(dir)) text = read_sav_value(dir);
//   write_sav_value(dir, text);  // false (and one line on stderr) if the folder refuses it
//
// A write replaces the file atomically, so a crash mid-write leaves the old file or the new
// one, never a torn one.
#pragma once
#include <filesystem>
#include <string>

bool sav_file_exists(const std::filesystem::path& dir);

// The SAV value, or "" when the file, its section or its key is missing or unreadable.
std::string read_sav_value(const std::filesystem::path& dir);

// Never throws: a save that fails must not stop the game.
bool write_sav_value(const std::filesystem::path& dir, const std::string& value);
