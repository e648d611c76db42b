// Files written whole: to a temporary file of its own beside the target (the target's name,
// ".tmp-", the process and a count), synced, renamed over the target, and the folder synced,
// so that a crash or a power loss mid-write leaves the old file or the new one, never a torn
// one. The platform is then told to keep what was written (eng::persist_files).
//
//   if (std::string why = eng::write_file_whole(dir / "board.json", text); !why.empty()) ...
//   eng::remove_stale_temporaries(dir);   // at start, once no other process writes there
//
// The temporary is made new (never an existing file, never through a link planted at its
// name). A target that is a link is written through: the file it leads to is replaced, with
// the temporary beside that file, and the link stays.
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

// Removes the temporaries that writes cut short by a crash left in the folder. Only safe
// where no other process is writing there.
void remove_stale_temporaries(const std::filesystem::path& folder);

}  // namespace eng
