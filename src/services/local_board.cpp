/*
 * Keeps two descending lists of scores, one for each mode, in memory and in one JSON file. Loading
 * filters whatever the file holds into valid lists; recording inserts in order, trims to the limit
 * and rewrites the file with both modes. A file that was there but gave no board leaves a flag,
 * and the next write checks that flag to move the file aside first. With an empty folder path
 * nothing reaches the disk.
 */
#include "services/local_board.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/progress_problems.h"
#include "engine/read_file.h"
#include "engine/set_aside.h"
#include "engine/whole_file.h"

namespace {

namespace fs = std::filesystem;

// A board of twenty numbers takes a few hundred bytes; anything much larger is not one.
constexpr std::size_t max_file_bytes = 64 * 1024;
constexpr const char* set_aside_tag = "unreadable";
constexpr std::size_t kept_copies = 5;

const char* key_of(GameMode mode) { return mode == GameMode::time ? "time" : "classic"; }

void report(const char* step, const fs::path& path, const char* why) {
    std::fprintf(stderr, "leaderboard: cannot %s \"%s\": %s\n", step, path.c_str(), why);
}

// The valid scores of one mode, best first and at most the board's length.
std::vector<int> scores_of(const nlohmann::json& list) {
    std::vector<int> scores;
    if (!list.is_array()) return scores;
    // The range is checked as a long long before narrowing to int, so 3000000000 is dropped
    // instead of wrapping. Negatives, fractions and strings are skipped one by one, and the rest
    // of the list still counts.
    for (const nlohmann::json& entry : list)
        if (entry.is_number_integer() && entry.get<long long>() >= 0 && entry.get<long long>() <= INT_MAX)
            scores.push_back(entry.get<int>());
    std::stable_sort(scores.begin(), scores.end(), std::greater<>());
    if (scores.size() > LocalBoard::kept) scores.resize(LocalBoard::kept);
    return scores;
}

}  // namespace

LocalBoard LocalBoard::load(const fs::path& dir) {
    LocalBoard board;
    board.dir_ = dir;
    const fs::path file = dir / local_board_file_name;
    const eng::FileText text = eng::read_file(file, max_file_bytes);
    // A missing file is no fault: the flag stays false, so the first write has nothing to set
    // aside.
    if (text.status == eng::FileStatus::missing) return board;
    // Parsing without exceptions turns broken text into a discarded value. A failed read is given
    // the same value, so both end in the branch below.
    const nlohmann::json doc = text.status == eng::FileStatus::read
                                   ? nlohmann::json::parse(text.bytes, nullptr, false)
                                   : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!doc.is_object()) {
        board.unreadable_file_ = true;
        const std::string why = text.status == eng::FileStatus::read ? "not a board of runs" : text.why;
        report("read", file, (why + "; starting an empty one beside it").c_str());
        return board;
    }
    // An absent mode comes back as null, which scores_of turns into an empty list.
    board.classic_ = scores_of(doc.value(key_of(GameMode::classic), nlohmann::json()));
    board.time_ = scores_of(doc.value(key_of(GameMode::time), nlohmann::json()));
    return board;
}

void LocalBoard::record(GameMode mode, int score) {
    std::vector<int>& list = runs(mode);
    // Among equal scores the earlier run keeps the higher place.
    const auto at = std::upper_bound(list.begin(), list.end(), score, std::greater<>());
    // The place found is before the first lower score: 20 goes into 31, 20, 4 at index 2. At the
    // end of a full list it would be the eleventh, so neither the list nor the file changes.
    if (at == list.end() && list.size() >= kept) return;
    list.insert(at, score);
    if (list.size() > kept) list.pop_back();
    write();
}

void LocalBoard::seed(GameMode mode, int best) {
    const std::vector<int>& list = runs(mode);
    // Seeding the same best again finds it in the list and does nothing. A best too low for a full
    // board is turned away by record.
    if (best > 0 && std::find(list.begin(), list.end(), best) == list.end()) record(mode, best);
}

void LocalBoard::write() {
    if (dir_.empty()) return;
    const fs::path file = dir_ / local_board_file_name;
    if (unreadable_file_) {
        std::error_code error;
        // The status is that of the link itself, so a link whose target is gone still counts as
        // something to move.
        if (fs::exists(fs::symlink_status(file, error))) {
            const eng::SetAside moved = eng::set_aside(file, set_aside_tag, kept_copies);
            if (!moved.failure.empty()) {
                std::fprintf(stderr, "leaderboard: %s\n", moved.failure.c_str());
                // The flag stays set, so the old file is untouched and the next write tries the
                // move again. Until then the new runs are in memory only.
                return;
            }
            progress_problems().raise(ProgressProblem::damaged_board_kept);
        }
        unreadable_file_ = false;
    }
    const nlohmann::json doc = {{key_of(GameMode::classic), classic_}, {key_of(GameMode::time), time_}};
    const std::string why = eng::write_file_whole(file, doc.dump() + "\n");
    if (!why.empty()) std::fprintf(stderr, "leaderboard: %s\n", why.c_str());
}
