// Where the save lives when the command line does not say (--save-dir): "vorlin/vorlin" in the
// user's data folder, found by the XDG rules, and never the folder the game was started from.
//
//   std::string why;
//   const auto dir = default_save_folder(why);   // made if need be
//   if (!dir) { std::cerr << "vorlin: " << why << "\n"; return 1; }
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the environment says, each null when unset.
struct DataHomeSources {
    const char* xdg_data_home = nullptr;
    const char* home = nullptr;
    const char* passwd_home = nullptr;  // the user's home in the password database
};

// The data folders to try, in order: XDG_DATA_HOME, then .local/share in HOME, or in the
// password database's home when HOME names no place. A relative or empty path names no place.
std::vector<std::filesystem::path> data_home_candidates(const DataHomeSources& sources);

// The first candidate's save folder that is there or can be made, saying on stderr why any
// before it was passed over. Null, with why, when none can.
std::optional<std::filesystem::path> default_save_folder(std::string& why);
