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
// The board's best run, if it is kept and this version of the game plays it as it was played;
// otherwise none, with error saying why.
std::optional<Replay> watchable_best_replay(const std::filesystem::path& save_dir, const std::string& board,
                                            std::string& error);
// "" when this version of the game plays the replay as it was played; otherwise why not.
std::string unwatchable(const Replay& replay);
// Written whole; false, with one line on standard error, when the folder cannot take it: the
// game goes on.
bool keep_best_replay(const std::filesystem::path& save_dir, const std::string& board, const Replay& replay);
