// Files written whole: to a temporary file beside the target (its name plus ".tmp"), synced,
// renamed over the target, and the folder synced, so that a crash or a power loss mid-write
// leaves the old file or the new one, never a torn one. The platform is then told to keep
// what was written (eng::persist_files).
//
//   if (std::string why = eng::write_file_whole(dir / "board.json", text); !why.empty()) ...
//
// at_step, where given, is called after each step by name ("created", "half-written",
// "written", "synced", "renamed", "done"), so that a fault test can stop the process there.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// "" once the file is written; otherwise why not ("cannot create \"…\": Not a directory"),
// with the old file left as it was. Never throws.
std::string write_file_whole(const std::filesystem::path& file, std::string_view bytes,
                             void (*at_step)(const char* step) = nullptr);

}  // namespace eng
