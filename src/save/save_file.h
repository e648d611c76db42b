// SAV.sav, the one file that holds the player's progress: an INI file whose section MAIN
// holds the key SAV, and SAV holds the whole save map as one line of text.
//
//   const SavFileText read = read_sav_file(dir);  // read.state: missing, read, damaged or unreadable
//   if (read.state == SavFileState::damaged) set_aside_sav_file(dir);  // kept, never written over
//   write_sav_value(dir, text);  // false (and one line on stderr) if the folder refuses it
//
// A write replaces the file atomically, so a crash mid-write leaves the old file or the new
// one, never a torn one.
#pragma once
#include <filesystem>
#include <string>

// damaged: a file whose text holds no SAV value of section MAIN, even behind a stray prefix.
// unreadable: something is there (a folder, a file that fails to read) that may still hold
// the player's progress, so it must not be written over.
enum class SavFileState { missing, read, damaged, unreadable };

struct SavFileText {
    SavFileState state = SavFileState::missing;
    // read: the SAV value ("" for an empty file or value). damaged: what looks like it, under a
    // mistyped section or key, or "".
    std::string value;
};

std::filesystem::path sav_file_path(const std::filesystem::path& dir);
bool sav_file_exists(const std::filesystem::path& dir);

// Never throws; an unreadable file is reported with one line on stderr.
SavFileText read_sav_file(const std::filesystem::path& dir);
// The SAV value alone: "" unless the file was read.
std::string read_sav_value(const std::filesystem::path& dir);

// Moves SAV.sav aside as SAV.sav.damaged-<time>, keeping the newest few such copies, and says
// so with one line on stderr. False, with one line, when it could not be moved.
bool set_aside_sav_file(const std::filesystem::path& dir);

// Never throws: a save that fails must not stop the game. False, with one line on stderr,
// when the write failed. A failed write also raises its progress problem (a full disk, or a
// folder that refuses it), for the menu to tell.
bool write_sav_value(const std::filesystem::path& dir, const std::string& value);
// The same, saying nothing: why the write failed ("cannot create \"…\": Not a directory"), or
// "" when it was written.
std::string try_write_sav_value(const std::filesystem::path& dir, const std::string& value);
