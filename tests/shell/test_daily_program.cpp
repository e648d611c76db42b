// The daily shaft through the real program: --date picks the day, whose shaft is the same for
// every run of it and differs from the next day's, whatever --seed says; a daily run kept as a
// replay verifies, and one whose seed is not its day's is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../play/climbing_player.h"
#include "common/calendar.h"
#include "core/process.h"
#include "game_harness.h"
#include "menus/buttons_screen.h"
#include "program.h"
#include "shell/command_line.h"
#include "shell/input_script.h"
#include "shell/replay_file.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* past_tutorial = "[MAIN]\nSAV={\"TUTORIAL\":-1}\n";

// Taps the calendar as the menu shows it, then fires a few hooks up from where the hero starts.
constexpr const char* calendar_then_hooks = R"(100 press 42 352
100 release 42 352
220 press 192 400
226 move 150 480
230 release 150 480
300 press 192 380
306 move 240 470
310 release 240 470
)";

class DailyProgram : public Program {
protected:
    void SetUp() override {
        Program::SetUp();
        fs::create_directories(saves);
        write_file(saves / "SAV.sav", past_tutorial);
        write_file(dir / "input.txt", calendar_then_hooks);
    }
    // The state a run of 420 frames on that date ends in, from a fresh copy of the save.
    nlohmann::json dump(const std::string& date, const std::string& seed) {
        const fs::path folder = dir / ("saves-" + date + "-" + seed), out = dir / "state.json";
        fs::create_directories(folder);
        write_file(folder / "SAV.sav", past_tutorial);
        const Finished end =
            run({"--headless", "--no-draw", "--date", date, "--seed", seed, "--frames", "420", "--input",
                 (dir / "input.txt").string(), "--save-dir", folder.string(), "--dump-state", out.string()});
        EXPECT_EQ(end.exit_code, 0) << end.err;
        return nlohmann::json::parse(read_file(out), nullptr, false);
    }
};

}  // namespace

TEST_F(DailyProgram, OneDateIsOneShaftWhateverTheSeed) {
    const nlohmann::json first = dump("2026-12-26", "1"), again = dump("2026-12-26", "1");
    ASSERT_EQ(first["room"], "r_daily_game");
    EXPECT_EQ(first["MODE_TYPE"], 2);
    EXPECT_EQ(first["room_seed"], std::to_string(daily_seed(20261226)));
    EXPECT_EQ(first, again);

    const nlohmann::json other_seed = dump("2026-12-26", "99");
    EXPECT_EQ(other_seed["room_seed"], first["room_seed"]);
    EXPECT_EQ(other_seed["blocks"], first["blocks"]);

    const nlohmann::json next_day = dump("2026-12-27", "1");
    ASSERT_EQ(next_day["room"], "r_daily_game");
    EXPECT_NE(next_day["room_seed"], first["room_seed"]);
    EXPECT_NE(next_day["blocks"], first["blocks"]);
}

TEST_F(DailyProgram, ABadDateIsAMalformedCommandLine) {
    for (const char* date :
         {"2026-02-29", "2026-13-01", "2026-12-00", "2026-12-32", "26-12-2026", "2026-1-05", "2026/12/26",
          "2026-12-26x", " 2026-12-26", "+026-12-26", "1969-12-31", ""}) {
        std::string error;
        EXPECT_FALSE(parse_command_line({"--headless", "--date", date}, error)) << date;
        EXPECT_EQ(error, "--date needs a date YYYY-MM-DD, from 1970-01-01 to 9999-12-31") << date;
    }
    std::string error;
    const auto leap = parse_command_line({"--date", "2028-02-29"}, error);
    ASSERT_TRUE(leap) << error;
    EXPECT_EQ(leap->game.date, 20280229u);
    const Finished end =
        run({"--headless", "--date", "2026-02-30", "--frames", "1", "--save-dir", saves.string()});
    EXPECT_EQ(end.exit_code, 2);
    EXPECT_NE(end.err.find("--date needs a date YYYY-MM-DD"), std::string::npos) << end.err;
}

// A climbing player's daily run, played in a game of the test's own on a clock stopped on the
// day, then again by the program with its input, kept as a replay.
TEST_F(DailyProgram, ADailyRunKeptAsAReplayVerifiesAndAForgedSeedIsRefused) {
    constexpr std::uint32_t day = 20261225;
    InputRecorder recorder;
    long frames = 0;
    int score = 0;
    {
        GameHarness g(1, saves);
        process.now = [] { return days_since_epoch(day) * seconds_per_day + seconds_per_day / 2; };
        g.record_input_into(recorder);
        ASSERT_TRUE(g.run_until([&] { return g.room().exists<o_button_daily>(); }, 200));
        g.run(60);
        const o_button_daily& calendar = *g.room().first<o_button_daily>();
        g.tap(g.view_x(calendar.x), g.view_y(calendar.y));
        ASSERT_TRUE(g.run_until([&] { return g.room().name() == "r_daily_game" && !room_fading(); }, 120));
        g.run(90);
        ClimbingPlayer player{g};
        const o_control* control = run_controller();
        while (g.game().frame() < 60 * 120 && control->ending == RunEnding::playing && control->SCORE < 2) {
            if (auto t = player.target(); t && lines_number() < rope_limit() && player.fire_at(*t)) g.run(20);
            player.cut_ropes(true);
            g.run(15);
        }
        score = control->SCORE;
        frames = g.game().frame();
    }
    ASSERT_GT(score, 0);
    ASSERT_TRUE(recorder.save(dir / "climb.txt", "# a daily climb\n"));
    const fs::path replay_file = dir / "daily.vorlin-replay";
    fs::remove_all(saves);
    fs::create_directories(saves);
    write_file(saves / "SAV.sav", past_tutorial);
    const Finished kept = run({"--headless", "--no-draw", "--date", day_text(day), "--seed", "1", "--frames",
                               std::to_string(frames), "--input", (dir / "climb.txt").string(), "--save-dir",
                               saves.string(), "--record-replay", replay_file.string()});
    ASSERT_EQ(kept.exit_code, 0) << kept.err;

    std::string error;
    auto replay = load_replay(replay_file, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->mode, GameMode::daily);
    EXPECT_EQ(replay->day, day);
    EXPECT_EQ(replay->room_seed, daily_seed(day));
    EXPECT_EQ(replay->score, score);
    const Finished valid = run({"--verify", replay_file.string()});
    EXPECT_EQ(valid.exit_code, 0) << valid.out << valid.err;
    EXPECT_EQ(nlohmann::json::parse(valid.out)["mode"], "daily") << valid.out;

    // The same run on another seed, or on a day whose shaft it was not played on.
    for (const auto& [seed, named_day] :
         {std::pair{daily_seed(day) ^ 1, day}, std::pair{daily_seed(day), day + 1}}) {
        Replay forged = *replay;
        forged.room_seed = seed;
        forged.day = named_day;
        ASSERT_EQ(save_replay(replay_file, forged), "");
        const Finished refused = run({"--verify", replay_file.string()});
        EXPECT_EQ(refused.exit_code, 3) << refused.out;
        const nlohmann::json line = nlohmann::json::parse(refused.out, nullptr, false);
        EXPECT_EQ(line["valid"], false) << refused.out;
        EXPECT_EQ(line["error"], "its room seed is not the daily shaft of its day") << refused.out;
    }
}

TEST_F(DailyProgram, NoOutputMayOverwriteADailyGhost) {
    const fs::path ghost = saves / "ghost-daily-2026-12-26.bin";
    write_file(ghost, "a day's best run");
    const Finished end =
        run({"--headless", "--frames", "1", "--save-dir", saves.string(), "--dump-state", ghost.string()});
    EXPECT_EQ(end.exit_code, 2) << end.err;
    EXPECT_EQ(read_file(ghost), "a day's best run");
}
