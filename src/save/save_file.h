// SAV.sav, the one file that holds the player's progress: an INI file whose section MAIN
// holds the key SAV, and SAV holds the whole save map as one line of text.
//
//   const SavFileText read = read_sav_file(dir);  // read.state: missing, read or unreadable
//   write_sav_value(dir, text);  // false (and one line on stderr) if the folder refuses it
//
// A write replaces the file atomically, so a crash mid-write leaves the old file or the new
// one, never a torn one.
#pragma once
#include <filesystem>
#include <string>

// unreadable: something is there (a folder, a file that fails to read) that may still hold
// the player's progress, so it must not be written over.
enum class SavFileState { missing, read, unreadable };

struct SavFileText {
    SavFileState state = SavFileState::missing;
    std::string value;  // the SAV value; "" unless read, or when its section or key is missing
};

std::filesystem::path sav_file_path(const std::filesystem::path& dir);
bool sav_file_exists(const std::filesystem::path& dir);

// Never throws; an unreadable file is reported with one line on stderr.
SavFileText read_sav_file(const std::filesystem::path& dir);
// The SAV value alone: "" when the file is missing or unreadable.
std::string read_sav_value(const std::filesystem::path& dir);

// Never throws: a save that fails must not stop the game. False, with one line on stderr,
// when the write failed.
bool write_sav_value(const std::filesystem::path& dir, const std::string& value);
// The same, saying nothing: why the write failed ("cannot create \"…\": Not a directory"), or
// "" when it was written.
std::string try_write_sav_value(const std::filesystem::path& dir, const std::string& value);
