// The best run of each mode kept as a replay beside the ghosts, by the real program: a run that
// sets a best leaves one that --verify accepts with the run's score, one that does not beat it
// leaves the file as it was, and a development run leaves none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../demos/demo_files.h"
#include "../menus/test_buttons_support.h"
#include "../play/scoring_run.h"
#include "program.h"
#include "shell/input_script.h"
#include "shell/replay_file.h"

namespace {

namespace fs = std::filesystem;

class BestReplays : public Program {
protected:
    // Where each run of the session ended: its score and the frame its game-over screen came.
    struct RunEnd {
        int score;
        long frame;
    };
    // Plays the session's runs in a game of the test's own, on a copy of the save of a player
    // past the tutorial: the first from the menu, each later one by the game-over screen's
    // restart; the whole input goes to a script for the program.
    std::vector<RunEnd> play(std::uint64_t seed_for_game, const std::vector<int>& scores) {
        seed = seed_for_game;
        const fs::path own = dir / "own";
        fs::copy(fs::path(VORLIN_DEMO_DIR) / "classic_climb" / "save", own, fs::copy_options::recursive);
        std::vector<RunEnd> ends;
        GameHarness g(seed, own);
        InputRecorder recorder;
        g.record_input_into(recorder);
        EXPECT_TRUE(menu_at_rest(g));
        start_at_menu(g);
        EXPECT_FALSE(run_state().at_menu);
        for (const int score : scores) {
            if (!ends.empty()) {
                tap_at(g, layout::restart);
                EXPECT_TRUE(arrived(g, "r_game"));
            }
            ends.push_back({play_to_score(g, score), g.game().frame()});
        }
        EXPECT_TRUE(recorder.save(script, ""));
        return ends;
    }
    // The program plays the script's first frames on a copy of that save.
    Finished replayed(long frames, std::vector<std::string> more = {}) {
        fs::remove_all(saves);
        fs::copy(fs::path(VORLIN_DEMO_DIR) / "classic_climb" / "save", saves, fs::copy_options::recursive);
        std::vector<std::string> args = {
            "--headless",           "--no-draw",  "--seed",        std::to_string(seed), "--frames",
            std::to_string(frames), "--input",    script.string(), "--save-dir",         saves.string(),
            "--dump-state",         dump.string()};
        args.insert(args.end(), more.begin(), more.end());
        const Finished end = run(args);
        EXPECT_EQ(end.exit_code, 0) << end.err;
        return end;
    }
    nlohmann::json verified(const fs::path& file) {
        const Finished end = run({"--verify", file.string()});
        EXPECT_EQ(end.exit_code, 0) << end.out << end.err;
        return nlohmann::json::parse(end.out);
    }
    Replay kept() {
        std::string error;
        const auto replay = load_replay(best, error);
        EXPECT_TRUE(replay) << error;
        return replay.value_or(Replay{});
    }
    void SetUp() override {
        Program::SetUp();
        script = dir / "session.txt", dump = dir / "dump.json", best = saves / "best-classic.vorlin-replay";
    }
    std::uint64_t seed = 0;
    fs::path script, dump, best;
};

}  // namespace

// Seeds and scores as the climbing player's play comes out on them.
TEST_F(BestReplays, ABestFromTheMenuIsKeptAndARunThatOnlyEqualsItLeavesIt) {
    const std::vector<RunEnd> ends = play(4, {1, 1});
    ASSERT_EQ(ends[0].score, 1);
    ASSERT_EQ(ends[1].score, 1);

    replayed(ends[0].frame);
    ASSERT_TRUE(fs::exists(best));
    EXPECT_TRUE(fs::exists(saves / "ghost-classic.bin"));  // the ghost is kept as ever
    const std::string first = read_file(best);
    EXPECT_TRUE(kept().from_menu);
    EXPECT_EQ(verified(best)["score"], 1);

    replayed(ends[1].frame);
    EXPECT_EQ(read_file(best), first);
}

TEST_F(BestReplays, ALaterBestInTheModesRoomReplacesIt) {
    const std::vector<RunEnd> ends = play(35, {1, 1, 2});
    ASSERT_EQ(ends[0].score, 1);
    ASSERT_EQ(ends[2].score, 2);
    replayed(ends[2].frame);
    const Replay later = kept();
    EXPECT_FALSE(later.from_menu);
    EXPECT_EQ(later.score, 2);
    const nlohmann::json line = verified(best);
    EXPECT_EQ(line["valid"], true);
    EXPECT_EQ(line["score"], 2);
}

TEST_F(BestReplays, ADevelopmentRunKeepsNone) {
    const std::vector<RunEnd> ends = play(4, {1});
    ASSERT_EQ(ends[0].score, 1);
    // Debug flight on and off as the run starts: the run is marked.
    std::string recorded = read_file(script);
    const long tap = std::stol(recorded);
    write_file(script, recorded + std::to_string(tap + 1) + " key SPACE\n" + std::to_string(tap + 2) +
                           " key SPACE\n");
    replayed(ends[0].frame, {"--dev"});
    EXPECT_EQ(nlohmann::json::parse(read_file(dump))["dev_run"], true);
    for (const auto& entry : fs::directory_iterator(saves))
        EXPECT_NE(entry.path().extension(), ".vorlin-replay") << entry.path();
}

// --replay watches a kept run in a game of its own to the score it was kept with, and the back
// key (from a script of the watcher's) ends it early; the player's folder is never touched.
TEST_F(BestReplays, ReplayWatchesAKeptRunToItsScoreOrUntilTheBackKey) {
    const std::vector<RunEnd> ends = play(4, {1});
    replayed(ends[0].frame);
    ASSERT_TRUE(fs::exists(best));
    const fs::path watched = dir / "watched.vorlin-replay";
    fs::copy_file(best, watched);
    const std::string before = read_file(best);

    Finished end = run({"--headless", "--replay", watched.string()});
    EXPECT_EQ(end.exit_code, 0) << end.err;
    EXPECT_EQ(nlohmann::json::parse(end.out), nlohmann::json({{"score", 1}, {"named", 1}}));

    write_file(script, "30 press 100 300\n30 release 100 300\n40 key BACK\n");
    end = run({"--headless", "--no-draw", "--replay", watched.string(), "--input", script.string()});
    EXPECT_EQ(end.exit_code, 0) << end.err;
    const nlohmann::json line = nlohmann::json::parse(end.out);
    EXPECT_TRUE(line["score"].is_null());
    EXPECT_EQ(line["named"], 1);
    EXPECT_EQ(read_file(best), before);

    Replay older = kept();
    older.game_version = "0.0.1";
    ASSERT_EQ(save_replay(watched, older), "");
    end = run({"--headless", "--replay", watched.string()});
    EXPECT_EQ(end.exit_code, 2);
    EXPECT_NE(end.err.find("recorded by version 0.0.1"), std::string::npos) << end.err;
}
