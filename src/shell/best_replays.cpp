#include "shell/best_replays.h"

#include <iostream>

namespace {

constexpr std::string_view prefix = "best-", extension = ".vorlin-replay";

}  // namespace

std::filesystem::path best_replay_file(const std::filesystem::path& save_dir, const std::string& board) {
    return save_dir / (board + std::string(extension));
}

bool is_best_replay_name(const std::string& name) {
    return name.starts_with(prefix) && name.ends_with(extension);
}

bool keep_best_replay(const std::filesystem::path& save_dir, const std::string& board, const Replay& replay) {
    const std::string why = save_replay(best_replay_file(save_dir, board), replay);
    if (!why.empty()) std::cerr << "best run: " << why << "\n";
    return why.empty();
}
