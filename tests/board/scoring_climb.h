// The climbing bot's Classic run to a score, played in a game of this process from a save
// folder's copy, as an input script the program plays again the same: the first process seed
// on which it scores, for the game decides which that is.
//
//   if (auto climb = scoring_climb(work, demo_save, 2)) write(climb->input), climb->seed, climb->frames
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "../play/climbing_player.h"
#include "game_harness.h"
#include "shell/input_script.h"

struct ScoringClimb {
    std::string input;
    std::uint64_t seed = 0;
    long frames = 0;
};

inline std::optional<ScoringClimb> scoring_climb(const std::filesystem::path& work,
                                                 const std::filesystem::path& save, int target) {
    constexpr double play_x = 192, play_y = 282;  // the menu's hero, which starts a run
    constexpr std::uint64_t seeds_to_try = 16;
    const std::filesystem::path saves = work / "climb-saves", input = work / "climb-input.txt";
    for (std::uint64_t seed = 1; seed <= seeds_to_try; ++seed) {
        std::filesystem::remove_all(saves);
        std::filesystem::copy(save, saves, std::filesystem::copy_options::recursive);
        long frames = 0;
        {
            GameHarness g(seed, saves);
            InputRecorder recorder;
            g.record_input_into(recorder);
            g.run(60);
            g.tap(play_x, play_y);
            g.run(90);
            ClimbingPlayer player{g};
            const o_control* control = run_controller();
            for (int attempt = 0;
                 attempt < 200 && control->ending == RunEnding::playing && control->SCORE < target;
                 ++attempt) {
                if (auto t = player.target(); t && lines_number() < rope_limit() && player.fire_at(*t))
                    g.run(20);
                player.cut_ropes(true);
                g.run(15);
            }
            if (control->SCORE < target) continue;
            frames = g.game().frame();
            if (!recorder.save(input, "# the climbing bot\n")) return std::nullopt;
        }
        std::filesystem::remove_all(saves);
        std::ifstream in(input, std::ios::binary);
        return ScoringClimb{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
                            seed,
                            frames};
    }
    return std::nullopt;
}
