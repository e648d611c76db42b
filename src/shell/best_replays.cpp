/*
 * Names, writes and reads back one replay file for each board in the save folder, and holds a kept
 * replay back unless its game version equals this program's.
 */
#include "shell/best_replays.h"

#include <iostream>

#include "common/version.h"

namespace {

constexpr std::string_view prefix = "best-", extension = ".vorlin-replay";

}  // namespace

// Adds no prefix: board must bring its own "best-", or is_best_replay_name won't know the file.
std::filesystem::path best_replay_file(const std::filesystem::path& save_dir, const std::string& board) {
    return save_dir / (board + std::string(extension));
}

bool is_best_replay_name(const std::string& name) {
    return name.starts_with(prefix) && name.ends_with(extension);
}

std::string unwatchable(const Replay& replay) {
    if (replay.game_version == GAME_VERSION) return {};
    return "recorded by version " + replay.game_version + ", this is " + GAME_VERSION;
}

std::optional<Replay> watchable_best_replay(const std::filesystem::path& save_dir, const std::string& board,
                                            std::string& error) {
    auto replay = load_replay(best_replay_file(save_dir, board), error);
    // A failed load keeps load_replay's error; after a good one, unwatchable overwrites error,
    // with "" when the versions match.
    if (replay && !(error = unwatchable(*replay)).empty()) return std::nullopt;
    return replay;
}

bool keep_best_replay(const std::filesystem::path& save_dir, const std::string& board, const Replay& replay) {
    const std::string why = save_replay(best_replay_file(save_dir, board), replay);
    if (!why.empty()) std::cerr << "best run: " << why << "\n";
    return why.empty();
}
