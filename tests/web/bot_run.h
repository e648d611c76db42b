// A climbing player's run, in a game of its own on a fresh save folder, headless and without
// drawing: it plays one room from the mode's start as a player past the tutorial, even seeds
// Classic and odd ones Time, and hands back the replay it made. The browser's replay bot plays
// it in the game built for WebAssembly, and native_replay in the native game.
//
//   const BotRun run = bot_run(seed, asset_dir, save_dir);   // run.error, or run.replay and run.state
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

struct BotRun {
    std::string error;     // why no replay was made
    std::string replay;    // the replay file's bytes
    nlohmann::json state;  // what its last frame left
};

BotRun bot_run(std::uint64_t seed, const std::filesystem::path& asset_dir,
               const std::filesystem::path& save_dir);
