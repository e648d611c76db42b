// A log the game adds lines to, kept to a size: once the next line would take the file past
// the cap, the file becomes FILE.1 (replacing the one before) and a new one is begun, so at
// most about twice the cap is ever kept.
//
//   if (std::string why = eng::append_to_file(dir / "events.log", line, 1 << 20); !why.empty()) ...
//
// The open never waits and never follows a link, and only a regular file is added to: a pipe
// or a device in the log's place is refused, not written to.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// "" once the bytes are added; otherwise why not. Never throws.
std::string append_to_file(const std::filesystem::path& file, std::string_view bytes, std::uintmax_t cap);

// FILE.1, where the log's older part goes.
std::filesystem::path older_part(const std::filesystem::path& file);

}  // namespace eng
