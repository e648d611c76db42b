#include "shell/best_replays.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#include "common/calendar.h"
#include "common/version.h"

namespace {

constexpr std::string_view prefix = "best-", extension = ".vorlin-replay";
constexpr std::string_view daily_prefix = "best-daily-";

// The day of a daily board's file name; none for another board's.
std::optional<std::uint32_t> daily_board_day(std::string_view name) {
    if (!name.starts_with(daily_prefix)) return std::nullopt;
    name.remove_prefix(daily_prefix.size());
    if (name.ends_with(extension)) name.remove_suffix(extension.size());
    return parse_day(name);
}

// A day's best run is kept for a week, as its best is: older days' go once a newer day's is
// kept. Days after it stay, so a clock set back loses none.
void drop_daily_runs_before_the_week_of(const std::filesystem::path& save_dir, std::uint32_t day) {
    const long oldest_kept = days_since_epoch(day) - (days_in_week - 1);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(save_dir, ec)) {
        const auto kept_day = daily_board_day(entry.path().filename().string());
        if (kept_day && days_since_epoch(*kept_day) < oldest_kept) std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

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
    if (replay && !(error = unwatchable(*replay)).empty()) return std::nullopt;
    return replay;
}

bool keep_best_replay(const std::filesystem::path& save_dir, const std::string& board, const Replay& replay) {
    const std::string why = save_replay(best_replay_file(save_dir, board), replay);
    if (!why.empty()) {
        std::cerr << "best run: " << why << "\n";
        return false;
    }
    if (const auto day = daily_board_day(board)) drop_daily_runs_before_the_week_of(save_dir, *day);
    return true;
}
