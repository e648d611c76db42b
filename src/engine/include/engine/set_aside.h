// A file that must not be written over, moved out of the way beside itself under a name that
// says when ("SAV.sav" to "SAV.sav.damaged-20261226-013506.123", UTC), so that whatever it
// still holds can be recovered by hand. Only the newest copies of a file are kept.
//
//   const eng::SetAside moved = eng::set_aside(dir / "SAV.sav", "damaged", 5);
//   if (!moved.failure.empty()) ...   // the file is where it was
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

struct SetAside {
    std::filesystem::path copy;  // where the file went
    std::string failure;         // "" once moved; otherwise why not, and the file stays
};

// Never throws, and never replaces an earlier copy: a name already taken moves the stamp on.
// Of the copies of this file with this tag, the newest `keep` stay; older ones are removed.
SetAside set_aside(const std::filesystem::path& file, std::string_view tag, std::size_t keep);

}  // namespace eng
