// The save folder as the program keeps it: one copy of the game at a time, and nothing the
// command line asks to write may land on a file kept there.
//
//   eng::FolderLock lock;
//   if (lock.take(save_folder_lock(dir)) == eng::FolderLock::Outcome::held_elsewhere) ...
//   if (const std::string why = kept_file_clash(output, dir); !why.empty()) ...
#pragma once
#include <filesystem>
#include <string>

std::filesystem::path save_folder_lock(const std::filesystem::path& save_dir);

// Whether the game keeps a file of this name in its save folder: the save, the board, the
// ghosts and the best runs, the settings kept there (the window's among them), the log and its older part,
// the shared pictures, the lock, the world board's player and the runs waiting for it.
bool kept_in_save_folder(const std::string& name);

// "" when output may be written; otherwise why not: it is (or leads to) a file the game keeps.
std::string kept_file_clash(const std::filesystem::path& output, const std::filesystem::path& save_dir);
