/*
 * Creates the world board in services.world when the settings give a usable address, then submits
 * kept runs through it; a run posted before that is dropped, not queued here.
 */
#include "shell/world_runs.h"

#include "core/process.h"
#include "services/board_link.h"

namespace {

// Only daily boards are split by day: day 12 gives {"daily", 12}, while time and classic use 0.
WorldBoardName board_of(const Replay& replay) {
    switch (replay.mode) {
        case GameMode::time: return {"time", 0};
        case GameMode::daily: return {"daily", replay.day};
        case GameMode::classic: break;
    }
    return {"classic", 0};
}

}  // namespace

void open_world_board(Services& services, const GameSettings& settings,
                      const std::filesystem::path& save_dir) {
    std::string why;
    const auto address = parse_board_url(settings.board_url, why);
    if (!address) return;  // off, or told at the settings' reading
    services.world = std::make_unique<WorldBoard>(open_board_link(*address), save_dir);
    services.world->send_waiting(today());
}

// Developer runs are never submitted.
void post_best_run(Services& services, const Replay& replay) {
    if (services.world && !replay.dev_run) services.world->submit(board_of(replay), replay_bytes(replay));
}
