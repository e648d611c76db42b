// What a replay must be before the server spends a verification on it: a run of this very build,
// played without development keys, within the length cap, and, for the daily shaft, of today or
// yesterday (a run started before midnight still counts for its day).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "board/boards.h"
#include "shell/replay_file.h"

struct RunLimits {
    long longest_frames = longest_replay_frames;
    std::uint32_t today = 0;  // YYYYMMDD, UTC
};

// The board the run goes on; null, with why, when it may go on none.
std::optional<BoardKey> board_of_run(const Replay& replay, const RunLimits& limits, std::string& why);
