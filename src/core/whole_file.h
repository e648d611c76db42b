// Files of the game's own beside the save, written whole: to a temporary file beside the
// target, synced, renamed over it, and the folder synced, so a crash or a power loss mid-write
// leaves the old file or the new one, never a torn one.
//
//   write_file_whole(process.save_dir / "ghost-classic.bin", bytes);
#pragma once
#include <filesystem>
#include <string_view>

// False, with one line on standard error, when the folder cannot take it; the game goes on.
bool write_file_whole(const std::filesystem::path& file, std::string_view bytes);
