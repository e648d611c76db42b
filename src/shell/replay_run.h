// Replays and the game: a run as a replay, and a replay played again headless without drawing.
//
//   if (auto replay = replay_of_run(*game, error)) save_replay(file, *replay);
//   const ReplayCheck check = check_replay(*replay, {.save_dir = empty_dir});
//   std::cout << check.line << "\n";
#pragma once
#include <optional>
#include <string>

#include "shell/game.h"
#include "shell/replay_file.h"

// The run of the room the game is in, from the room's start; null, with error, where the
// room holds no run that a replay can start again (a lesson, the shop).
std::optional<Replay> replay_of_run(Game& game, const InputEvents& input_from_room_start, std::string& error);

struct ReplayCheck {
    bool valid = false;
    std::string line;          // one line of JSON
    nlohmann::json end_state;  // after the replay's last frame; null where none was played
};
// Boots a game with these options (headless; a save folder of its own), enters the replay's
// room with its seed as a run from that room does, plays its input and compares the score.
ReplayCheck check_replay(const Replay& replay, const GameOptions& options);
