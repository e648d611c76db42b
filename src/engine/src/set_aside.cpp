/*
 * Moves a file out of the way by renaming it, within its own folder, to its name plus a tag and a
 * UTC time, then deletes the oldest such copies beyond a given number. The shared prefix ties the
 * two steps together: it names the new copy and picks out the ones to thin. A failed move returns
 * its reason before anything is deleted.
 */
#include "engine/set_aside.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Fixed width, so that the names sort as the copies were made.
std::string stamp(std::chrono::system_clock::time_point at) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(ms % 1000));
    return text;
}

void remove_oldest(const fs::path& folder, const std::string& prefix, std::size_t keep) {
    std::vector<fs::path> copies;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with(prefix) && it->is_regular_file(error))
            copies.push_back(it->path());
    if (copies.size() <= keep) return;
    std::sort(copies.begin(), copies.end());
    // With five copies and keep at 3, i takes 0 and 1, so the two earliest names go; keep at 0
    // takes the new copy too.
    for (std::size_t i = 0; i + keep < copies.size(); ++i) fs::remove(copies[i], error);
}

}  // namespace

SetAside set_aside(const fs::path& file, std::string_view tag, std::size_t keep) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::string prefix = file.filename().string() + "." + std::string(tag) + "-";
    SetAside moved;
    std::error_code error;
    for (auto at = std::chrono::system_clock::now();; at += std::chrono::milliseconds(1)) {
        moved.copy = folder / (prefix + stamp(at));
        // A dangling link counts as taken, since the rename would replace it; a status error ends
        // the search and leaves the outcome to the rename.
        if (!fs::exists(fs::symlink_status(moved.copy, error))) break;
    }
    fs::rename(file, moved.copy, error);
    if (error) {
        moved.failure = "cannot move \"" + file.string() + "\" aside: " + error.message();
        return moved;
    }
    remove_oldest(folder, prefix, keep);
    return moved;
}

}  // namespace eng
