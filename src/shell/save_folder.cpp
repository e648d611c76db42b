/*
 * Picks the folder for the save from the environment and the password database, and makes it.
 * default_save_folder gathers the sources, data_home_candidates turns them into an ordered list
 * without touching the disk, and the first data folder in which the save folder exists or can be
 * made wins. A failure is reported on stderr and the next candidate is tried.
 */
#include "shell/save_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Where the game has always kept its save inside the data folder.
const fs::path inside_data_home = fs::path("vorlin") / "vorlin";
const fs::path data_below_home = fs::path(".local") / "share";

bool names_a_place(const char* path) { return path && fs::path(path).is_absolute(); }

// Looked up only when HOME gives no place: the database may sit on a slow network service.
const char* passwd_home() {
    // The entry sits in static storage that a later lookup may overwrite, so the returned pointer
    // is for use at once.
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? entry->pw_dir : nullptr;
}

}  // namespace

std::vector<fs::path> data_home_candidates(const DataHomeSources& sources) {
    std::vector<fs::path> candidates;
    if (names_a_place(sources.xdg_data_home)) candidates.push_back(sources.xdg_data_home);
    if (names_a_place(sources.home))
        candidates.push_back(sources.home / data_below_home);
    else if (names_a_place(sources.passwd_home))
        candidates.push_back(sources.passwd_home / data_below_home);
    return candidates;
}

std::optional<fs::path> default_save_folder(std::string& why) {
    DataHomeSources sources{.xdg_data_home = std::getenv("XDG_DATA_HOME"), .home = std::getenv("HOME")};
    const char* const xdg = sources.xdg_data_home;
    // An empty variable counts as unset, so only a relative path earns the message.
    if (xdg && *xdg && !names_a_place(xdg))
        std::fprintf(stderr, "vorlin: XDG_DATA_HOME \"%s\" is not an absolute path, so it is passed over\n",
                     xdg);
    if (!names_a_place(sources.home)) sources.passwd_home = passwd_home();
    for (const fs::path& data_home : data_home_candidates(sources)) {
        const fs::path folder = data_home / inside_data_home;
        std::error_code error;
        fs::create_directories(folder, error);
        // The folder itself decides, not the error code: one that was already there is as good as
        // a new one.
        if (fs::is_directory(folder)) return folder;
        if (!error) error = std::make_error_code(std::errc::not_a_directory);
        std::fprintf(stderr, "vorlin: cannot make the save folder \"%s\": %s\n", folder.c_str(),
                     error.message().c_str());
    }
    why =
        "no folder to keep the save in: neither XDG_DATA_HOME nor HOME names one that can be made, "
        "nor does the user's entry in the password database; give one with --save-dir DIR";
    return std::nullopt;
}
