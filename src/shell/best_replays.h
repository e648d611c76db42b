// The best runs kept as replays in the save folder, one file for each board, named after it:
// best-classic.vorlin-replay, best-time.vorlin-replay.
//
//   keep_best_replay(save_dir, best_board_name(GameMode::classic), replay);
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "shell/replay_file.h"

std::filesystem::path best_replay_file(const std::filesystem::path& save_dir, const std::string& board);
// Whether a file of this name is a kept best run.
bool is_best_replay_name(const std::string& name);
// Written whole; false, with one line on standard error, when the folder cannot take it: the
// game goes on.
bool keep_best_replay(const std::filesystem::path& save_dir, const std::string& board, const Replay& replay);
