// A replay played again as --verify plays it: in a game of its own, in a save folder of its own
// that goes with it. The game's state is the process's, so only once the test's own game is gone.
//
//   g.reset();
//   EXPECT_TRUE(check_in_own_game(replay, dir / "check").valid);
#pragma once
#include <filesystem>

#include "shell/replay_run.h"

inline ReplayCheck check_in_own_game(const Replay& replay, const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const ReplayCheck check =
        check_replay(replay, {.headless = true, .save_dir = folder, .asset_dir = VORLIN_TEST_ASSET_DIR});
    std::filesystem::remove_all(folder);
    return check;
}
