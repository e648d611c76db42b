// The game and a real board together: the program, told of the board in its settings.ini,
// posts the runs that beat its best and the board ranks them with their true scores; with the
// board down a run waits in the outbox and goes at the next start, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board_fixture.h"
#include "common/calendar.h"
#include "core/process.h"
#include "menus/buttons_screen.h"
#include "services/board_outbox.h"
#include "services/board_player.h"

namespace {

namespace fs = std::filesystem;

class BoardClients : public BoardTest {
protected:
    // The built game's assets, with a settings.ini that names the board on this port.
    fs::path assets_for(int port) {
        const fs::path assets = dir / "assets";
        fs::remove_all(assets);
        fs::copy(fs::path(VORLIN_PROGRAM).parent_path() / "assets", assets, fs::copy_options::recursive);
        write_file(assets / "settings.ini", "[board]\nurl = http://127.0.0.1:" + std::to_string(port) + "\n");
        return assets;
    }
    void fresh_saves() {
        fs::remove_all(saves);
        fs::copy(demo_save(), saves, fs::copy_options::recursive);
    }
    // The bot's scoring climb, played by the program on the board of this port.
    Finished play_scoring_run(int port) {
        const ScoringPlay& play = scoring_play();
        write_file(dir / "climb.txt", play.input);
        return run({"--headless", "--no-draw", "--seed", std::to_string(play.seed), "--frames",
                    std::to_string(play.frames), "--input", (dir / "climb.txt").string(), "--save-dir",
                    saves.string(), "--assets", assets_for(port).string()});
    }
    // A start that plays nothing: what waits is sent, and quitting waits for the answers.
    Finished start_and_quit(int port) {
        return run({"--headless", "--no-draw", "--frames", "5", "--save-dir", saves.string(), "--assets",
                    assets_for(port).string()});
    }
    std::string player() const {
        std::string id = read_file(saves / board_player_file_name);
        if (!id.empty()) id.pop_back();
        return id;
    }
    nlohmann::json board_page(const Board& b, const std::string& board, const std::string& day = "") {
        std::string path = "/v1/boards/" + board + "?around=" + player();
        if (!day.empty()) path += "&day=" + day;
        return body_of(client(b).Get(path));
    }
    std::size_t waiting() const {
        std::size_t n = 0;
        for (const auto& e : fs::directory_iterator(saves))
            n += is_board_outbox_name(e.path().filename().string());
        return n;
    }
};

}  // namespace

TEST_F(BoardClients, ABestRunIsPostedAndRankedWithItsTrueScore) {
    const Board b = start_board({});
    fresh_saves();
    const Finished end = play_scoring_run(b.port);
    ASSERT_EQ(end.exit_code, 0) << end.err;
    ASSERT_TRUE(is_board_player(player())) << player();
    const nlohmann::json page = board_page(b, "classic");
    ASSERT_TRUE(page["you"].is_object()) << page.dump();
    EXPECT_EQ(page["you"]["score"], scoring_target);
    EXPECT_EQ(page["you"]["rank"], 1);
    EXPECT_EQ(page["of"], 1);
    EXPECT_EQ(waiting(), 0u);
}

TEST_F(BoardClients, WithTheBoardDownTheRunWaitsAndIsSentAtTheNextStartOnce) {
    Board b = start_board({});
    const int port = b.port;
    stop_board(b);
    fresh_saves();
    const Finished offline = play_scoring_run(port);
    ASSERT_EQ(offline.exit_code, 0) << offline.err;
    ASSERT_EQ(waiting(), 1u);
    // A daily run of a day long over, left from an old session, can be ranked nowhere now.
    write_file(saves / "outbox-daily-20200101-0123456789abcdef.vorlin-replay", scoring_run());

    const Board up = start_board({"--port", std::to_string(port)});
    const Finished next = start_and_quit(port);
    ASSERT_EQ(next.exit_code, 0) << next.err;
    EXPECT_EQ(waiting(), 0u);
    const nlohmann::json page = board_page(up, "classic");
    ASSERT_TRUE(page["you"].is_object()) << page.dump();
    EXPECT_EQ(page["you"]["score"], scoring_target);
    EXPECT_EQ(page["of"], 1);

    // Nothing is left to send, and the board holds the one run.
    ASSERT_EQ(start_and_quit(port).exit_code, 0);
    EXPECT_EQ(board_page(up, "classic")["of"], 1);
    EXPECT_EQ(waiting(), 0u);
}

// The daily shaft's day on both sides: the game's --date and the board's.
TEST_F(BoardClients, ADailyBestRunIsRankedOnTheDaysBoard) {
    constexpr std::uint32_t day = 20261225;  // a day whose shaft the bot climbs
    const Board b = start_board({"--date", day_text(day)});
    fs::create_directories(saves);
    write_file(saves / "SAV.sav", "[MAIN]\nSAV={\"TUTORIAL\":-1}\n");
    InputRecorder recorder;
    long frames = 0;
    int score = 0;
    fs::create_directories(dir / "bot-saves");
    fs::copy(saves / "SAV.sav", dir / "bot-saves" / "SAV.sav");
    {
        GameHarness g(1, dir / "bot-saves");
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
        while (g.game().frame() < 60 * 120 && control->ending == RunEnding::playing &&
               control->SCORE < scoring_target) {
            if (auto t = player.target(); t && lines_number() < rope_limit() && player.fire_at(*t)) g.run(20);
            player.cut_ropes(true);
            g.run(15);
        }
        score = control->SCORE;
        frames = g.game().frame();
    }
    ASSERT_GT(score, 0);
    ASSERT_TRUE(recorder.save(dir / "climb.txt", "# a daily climb\n"));
    const Finished end = run({"--headless", "--no-draw", "--date", day_text(day), "--seed", "1", "--frames",
                              std::to_string(frames), "--input", (dir / "climb.txt").string(), "--save-dir",
                              saves.string(), "--assets", assets_for(b.port).string()});
    ASSERT_EQ(end.exit_code, 0) << end.err;
    const nlohmann::json page = board_page(b, "daily", day_text(day));
    ASSERT_TRUE(page["you"].is_object()) << page.dump() << end.err;
    EXPECT_EQ(page["you"]["score"], score);
    EXPECT_EQ(page["day"], day_text(day));
    EXPECT_EQ(board_page(b, "classic")["of"], 0) << "a daily run is on the day's board alone";
}
