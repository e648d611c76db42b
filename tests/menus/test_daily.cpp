// The daily shaft through the real game: the calendar button starts the day's run on the day's
// seed, the run keeps its own best, ghost and share line for the day it began on, and a clock
// moved past midnight turns the menu over to the new day.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "../play/climbing_player.h"
#include "../play/scoring_run.h"
#include "common/calendar.h"
#include "core/keys.h"
#include "menus/buttons_screen.h"
#include "menus/switches.h"
#include "play/ghost.h"
#include "play/ghost_path.h"
#include "replay_check.h"
#include "save/save_map.h"
#include "save/save_store.h"
#include "services/game_services.h"
#include "services/services.h"
#include "shell/replay_file.h"
#include "temp_folder.h"
#include "test_buttons_support.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t christmas = 20261225, boxing_day = 20261226, next_day = 20261227;
constexpr std::time_t noon = 12 * 60 * 60;

std::time_t moment(std::uint32_t day, std::time_t since_midnight) {
    return days_since_epoch(day) * seconds_per_day + since_midnight;
}

class Daily : public TempFolderTest {
protected:
    // A player past the tutorial, with this save text, on a clock the test moves.
    std::unique_ptr<GameHarness> boot(const std::string& save = R"({"TUTORIAL":-1})") {
        write_file(dir / "SAV.sav", "[MAIN]\nSAV=" + save + "\n");
        auto g = std::make_unique<GameHarness>(1, dir);
        process.now = [this] { return clock; };
        return g;
    }
    // The calendar tapped where the menu shows it, once the menu has sprung open.
    static bool tap_calendar(GameHarness& g) {
        if (!g.run_until([&] { return g.room().exists<o_button_daily>() && menu_at_rest(g); }, 200))
            return false;
        const o_button_daily& calendar = *g.room().first<o_button_daily>();
        g.tap(g.view_x(calendar.x), g.view_y(calendar.y));
        return true;
    }
    static bool start_daily(GameHarness& g) { return tap_calendar(g) && arrived(g, "r_daily_game"); }
    // A daily run begun a second before midnight, which goes on into the next day, climbed
    // until it has scored; a climb that dies first is begun again before midnight.
    bool score_across_midnight(GameHarness& g) {
        clock = moment(christmas, seconds_per_day - 1);
        if (!start_daily(g)) return false;
        clock = moment(boxing_day, 1);
        return score_a_point(g, 60 * 90);
    }
    // Climbs until the run has scored, at most for the given frames.
    static bool score_a_point(GameHarness& g, long frames) {
        ClimbingPlayer player{g};
        g.run(90);
        const o_control* control = run_controller();
        const long until = g.game().frame() + frames;
        while (g.game().frame() < until && control->ending == RunEnding::playing && control->SCORE == 0) {
            if (auto t = player.target(); t && lines_number() < rope_limit() && player.fire_at(*t)) g.run(20);
            player.cut_ropes(true);
            g.run(15);
        }
        return control->SCORE > 0;
    }

    std::time_t clock = moment(boxing_day, noon);
};

bool called(const nlohmann::json& calls, const std::string& op) {
    for (const nlohmann::json& call : calls)
        if (call["op"] == op) return true;
    return false;
}

}  // namespace

TEST_F(Daily, TheCalendarStartsTheDaysShaftAndTheSwitchKeepsItsTwoModes) {
    auto g = boot();
    ASSERT_TRUE(tap_calendar(*g));
    // A second tap during the fade makes no second choice.
    g->run(3);
    const o_button_daily* calendar = g->room().first<o_button_daily>();
    ASSERT_NE(calendar, nullptr);
    g->tap(g->view_x(calendar->x), g->view_y(calendar->y));
    ASSERT_TRUE(arrived(*g, "r_daily_game"));
    EXPECT_EQ(g->room().seed(), daily_seed(boxing_day));
    EXPECT_EQ(g->state()["MODE_TYPE"], 2);
    EXPECT_EQ(run_controller()->DAY, boxing_day);
    EXPECT_EQ(g->state()["GAME_MODE"], -1) << "the switch's mode is untouched";

    // Started again, the run is on the same shaft; after midnight, on the new day's.
    restart_room();
    ASSERT_TRUE(arrived(*g, "r_daily_game"));
    EXPECT_EQ(g->room().seed(), daily_seed(boxing_day));
    clock = moment(next_day, 1);
    restart_room();
    ASSERT_TRUE(arrived(*g, "r_daily_game"));
    EXPECT_EQ(g->room().seed(), daily_seed(next_day));
    EXPECT_EQ(run_controller()->DAY, next_day);

    // Home again, the switch still turns between Classic and Time alone.
    go_home();
    ASSERT_TRUE(arrived(*g, "r_menu_just"));
    ASSERT_TRUE(menu_at_rest(*g));
    o_button_mode_slider* slider = g->room().first<o_button_mode_slider>();
    ASSERT_NE(slider, nullptr);
    for (const int expected : {1, -1}) {
        g->tap(g->view_x(slider->x + switch_end), g->view_y(slider->y));
        g->run(60);
        EXPECT_EQ(g->state()["GAME_MODE"], expected);
    }
}

TEST_F(Daily, NoCalendarWhileTheTutorialIsDue) {
    auto g = boot(R"({"TUTORIAL":1})");
    g->run(90);
    EXPECT_FALSE(g->room().exists<o_button_daily>());
}

TEST_F(Daily, ARunStartedBeforeMidnightScoresForItsOwnDayOnNoBoard) {
    auto g = boot(R"({"TUTORIAL":-1,"TOP_SCORE":30})");
    // A phone, whose game service would post a best to its boards.
    services().platform = GamePlatform::android;
    services().game = std::make_unique<ScriptedGameServices>();
    ASSERT_TRUE(score_across_midnight(*g));
    EXPECT_EQ(run_controller()->SCORE_TOP, 0) << "the day had no best before";
    strike_wrong_colour(*g);  // and the run ends with a best
    ASSERT_TRUE(g->run_until([] { return run_over(); }, 200));
    const int score = run_controller()->SCORE;
    EXPECT_EQ(sv_daily_best_get(christmas), score);
    EXPECT_EQ(sv_daily_best_get(boxing_day), 0);
    EXPECT_EQ(sv_topscore_get(GameMode::classic), 30) << "Classic's best is its own";

    go_home();
    ASSERT_TRUE(arrived(*g, "r_menu_just"));
    const nlohmann::json calls = g->state()["game_services"];
    EXPECT_FALSE(called(calls, "record_run")) << calls.dump();
    for (const nlohmann::json& call : calls)
        if (call["op"] == "post_score") {
            EXPECT_EQ(call["score"], 30) << "only Classic's own best: " << call.dump();
        }
    EXPECT_TRUE(fs::exists(dir / daily_ghost_file_name(christmas)));
    EXPECT_FALSE(fs::exists(dir / ghost_file_name(GameMode::classic)));

    // The menu has turned over to the new day, which has no best yet.
    ASSERT_TRUE(menu_at_rest(*g));
    g->run(2);
    const o_button_daily& calendar = *g->room().first<o_button_daily>();
    EXPECT_EQ(calendar.day, boxing_day);
    EXPECT_EQ(calendar.best, 0);
    g->quit();
    const std::string text = read_file(dir / "SAV.sav");
    const SaveMap saved = save_map_from_text(text.substr(text.find("SAV=") + 4));
    EXPECT_EQ(saved["DAILY_BESTS"], (nlohmann::json{{std::to_string(christmas), score}}));
}

TEST_F(Daily, TheGhostIsRacedOnlyOnItsOwnDay) {
    // The day's best run stood straight above the hero's start.
    GhostPath best{.score = 2, .points = {}};
    for (int i = 0; i < 600; ++i) best.points.push_back({100, 1000.0 - i});
    ASSERT_TRUE(write_ghost(dir / daily_ghost_file_name(boxing_day), best));
    for (const auto& [day, raced] : {std::pair{boxing_day, true}, std::pair{next_day, false}}) {
        clock = moment(day, noon);
        auto g = boot(R"({"TUTORIAL":-1,"DAILY_BESTS":{"20261226":2}})");
        ASSERT_TRUE(start_daily(*g));
        g->run(30);
        const o_ghost* ghost = g->room().first<o_ghost>();
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->sighting().has_value(), raced) << day;
        EXPECT_EQ(run_controller()->SCORE_TOP, raced ? 2 : 0) << day;
    }
}

TEST_F(Daily, TheSaveKeepsAWeekOfBestsAndAnOldSaveHasNone) {
    auto g = boot(R"({"TUTORIAL":-1,"COINS":7})");
    EXPECT_EQ(sv_daily_best_get(boxing_day), 0);
    EXPECT_EQ(sv_coins_get(), 7);
    // 19 Dec to 27 Dec: a week up to the 27th is the 21st on.
    for (std::uint32_t day = 20261219; day <= 20261227; ++day)
        sv_daily_best_set(day, static_cast<int>(day % 100));
    for (std::uint32_t day = 20261219; day <= 20261227; ++day)
        EXPECT_EQ(sv_daily_best_get(day), day >= 20261221 ? static_cast<int>(day % 100) : 0) << day;
    // Across a month's end, and a later day that a clock set back must not throw away.
    sv_daily_best_set(20270102, 9);
    sv_daily_best_set(20261230, 4);
    EXPECT_EQ(sv_daily_best_get(20261227), 27);
    EXPECT_EQ(sv_daily_best_get(20270102), 9);
    EXPECT_EQ(sv_daily_best_get(20261226), 0);
}

TEST_F(Daily, ShareNamesTheDayAndItsBest) {
    auto g = boot(R"({"TUTORIAL":-1,"TOP_SCORE":30,"DAILY_BESTS":{"20261226":14}})");
    ASSERT_TRUE(start_daily(*g));
    ASSERT_TRUE(g->run_until([] { return !run_state().hero_settling; }, 60));
    ASSERT_TRUE(game_over_by_wrong_colour(*g));
    const o_button_share* share = g->room().first<o_button_share>();
    ASSERT_NE(share, nullptr);
    g->tap(g->view_x(share->x), g->view_y(share->y));
    const nlohmann::json& requests = services().sharing_requests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["text"], "Daily Vorlin, 26 Dec: 14");
    bool lost_daily = false;
    for (const nlohmann::json& e : services().analytics_events)
        lost_daily |= e["action"] == "Lose Daily Mode";
    EXPECT_TRUE(lost_daily) << services().analytics_events.dump();
}

TEST_F(Daily, EveryPlayerOfTheDayMeetsTheSameRows) {
    // The rows a flight straight up passes, where the blocks stand and their colours, with and
    // without something else of the run drawing from the room's stream first.
    std::set<std::tuple<long, long, int, int, int>> rows[2];
    for (const int other_draws : {0, 1}) {
        auto g = boot();
        ASSERT_TRUE(start_daily(*g));
        for (int i = 0; i < 7 * other_draws; ++i) process.rt->rng().real(0, 1);
        g->key(Key::SPACE);
        g->next_sample().key_held[static_cast<int>(Key::UP)] = true;
        // Each block as first seen: how it turns back at a wall is the run's own chance.
        std::set<eng::Id> seen;
        for (int look = 0; look < 240; ++look) {
            g->frame();
            g->room().each<o_block_colour>([&](const o_block_colour& b) {
                if (seen.insert(b.id).second)
                    rows[other_draws].emplace(std::lround(b.y), std::lround(b.x), b.image_blend.r,
                                              b.image_blend.g, b.image_blend.b);
            });
        }
    }
    EXPECT_GT(rows[0].size(), 8u);
    EXPECT_EQ(rows[0], rows[1]);
}

// A day's best run is kept as a replay of that day's board, which verifies; a week of days is
// kept; and watching it from the game-over screen keeps nothing of it.
TEST_F(Daily, ADaysBestRunIsKeptForAWeekAndWatchedWithoutATrace) {
    clock = moment(christmas, noon);
    const auto old_day = [&](const char* day) {
        return dir / ("best-daily-" + std::string(day) + ".vorlin-replay");
    };
    for (const char* day : {"2026-12-18", "2026-12-19", "2026-12-26"}) write_file(old_day(day), "a kept run");
    auto g = boot();
    ASSERT_TRUE(start_daily(*g));
    play_to_score(*g, 1);
    const int score = run_controller()->SCORE;
    ASSERT_GT(score, 0);
    // Where the hero hangs on after its ropes are cut, a hook into the wrong colour ends the run.
    if (!run_over()) {
        ASSERT_TRUE(game_over_by_wrong_colour(*g));
    }

    const fs::path kept = dir / "best-daily-2026-12-25.vorlin-replay";
    std::string error;
    const auto replay = load_replay(kept, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->mode, GameMode::daily);
    EXPECT_EQ(replay->day, christmas);
    EXPECT_EQ(replay->score, score);
    EXPECT_FALSE(fs::exists(old_day("2026-12-18"))) << "a day before the week is dropped";
    EXPECT_TRUE(fs::exists(old_day("2026-12-19")));
    EXPECT_TRUE(fs::exists(old_day("2026-12-26"))) << "a later day stays";

    sv_update();
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename() != "vorlin.lock")
            files[entry.path().filename()] = read_file(entry.path());
    const o_button_watch* watch = g->room().first<o_button_watch>();
    ASSERT_NE(watch, nullptr);
    g->tap(g->view_x(watch->x), g->view_y(watch->y));
    ASSERT_TRUE(g->game().watching());
    EXPECT_EQ(g->room().name(), "r_daily_game");
    EXPECT_EQ(g->room().seed(), daily_seed(christmas));
    int watched = 0;
    ASSERT_TRUE(g->run_until(
        [&] {
            if (const o_control* c = run_controller()) watched = std::max(watched, c->SCORE);
            return !g->game().watching();
        },
        static_cast<int>(replay->frames) + 200));
    EXPECT_EQ(watched, score) << "the watched run plays as the kept one did";
    EXPECT_EQ(run_controller()->DAY, christmas);
    sv_update();
    for (const auto& [name, bytes] : files) EXPECT_EQ(read_file(dir / name), bytes) << name;

    // A game of its own, as --verify plays it, once the player's is over.
    g.reset();
    EXPECT_TRUE(check_in_own_game(*replay, dir / "check").valid);
}
