// The game services as a player meets them: the sign-in at start-up, the achievements of a
// run, the service's answers, and on a desktop the board of this machine's own best runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "core/keys.h"
#include "engine/double_tap.h"
#include "menus/board_screen.h"
#include "menus/buttons_board.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "save/save_store.h"
#include "services/game_services.h"
#include "services/local_board.h"
#include "services/services.h"
#include "test_buttons_support.h"

namespace {

using nlohmann::json;

// An empty id counts every call with that op. The op must be in each log entry, as indexing a
// const json by a missing key is undefined, while value() lets an entry without an id count as "".
int calls_of(const std::string& op, const std::string& id = "") {
    int n = 0;
    for (const json& c : services().game_service_calls)
        n += c["op"] == op && (id.empty() || c.value("id", "") == id);
    return n;
}

// The board button's pair sprung out, then the lower one, the leaderboards, tapped.
void tap_leaderboards(GameHarness& g) {
    tap_at(g, layout::board);
    // The lower button starts to grow about ten frames after the upper one and moves as it grows,
    // so its position is read only once the pair has settled.
    g.run(100);
    const o_button_leader& down = *g.room().first<o_button_leader>();
    g.tap(g.view_x(down.x), g.view_y(down.y));
}

// A run of Classic that has scored 6, its pause screen open.
bool paused_run_of_six(GameHarness& g) {
    if (!g.enter_play()) return false;
    // The score is written straight into the controller, so a case starts from a known 6 without a
    // point being played.
    run_controller()->SCORE = 6;
    tap_corner(g);
    return menu_at_rest(g) && overlay_screen() == Screen::pause;
}

const std::vector<int>& classic_board() { return services().local_board.best(GameMode::classic); }

}  // namespace

TEST(GameServices, StartUpSignsInOnce) {
    GameHarness g;
    g.run(40);
    // Stops the test before the next line indexes an empty log.
    ASSERT_FALSE(services().game_service_calls.empty());
    EXPECT_EQ(services().game_service_calls[0]["op"], "sign_in");
    EXPECT_EQ(calls_of("sign_in"), 1);
}

// A run in the play room and one in a lesson must each post the first id of the score list exactly
// once, at the first point.
TEST(GameServices, EveryRunsFirstPointPostsScoreAchievementZeroTheLessonRoomIncluded) {
    for (const bool lesson : {false, true}) {
        GameHarness g;
        ASSERT_TRUE(lesson ? g.enter_lesson(3) : g.enter_play());
        const std::string first_point = services().android_ids.score[0];
        EXPECT_EQ(calls_of("post_achievement", first_point), 0);
        // The hooks go first, so that none still holds the hero when it is moved. Up is smaller y,
        // so SCORE_PLACE - 10 is just past the line and a single frame is enough to score.
        hooks_destroy_all(false);
        hero(g).move_to(hero(g).x, run_controller()->SCORE_PLACE - 10);
        g.frame();
        ASSERT_EQ(g.state()["SCORE"], 1);
        EXPECT_EQ(calls_of("post_achievement", first_point), 1) << "lesson " << lesson;
    }
}

// The shop, settings and lesson rooms run Classic whatever mode is chosen; what they post when
// left is still the chosen mode's own best.
TEST(GameServices, LeavingAnyRoomPostsTheChosenModesOwnBestToItsLeaderboard) {
    for (const char* visited : {"r_shop_skin", "r_settings", "r_tut_0"}) {
        GameHarness g;
        // The scripted service and the Android platform are in place before the first frame runs,
        // so the whole visit is logged against the ids in android_ids.
        services().game = std::make_unique<ScriptedGameServices>();
        services().platform = GamePlatform::android;
        // The two bests differ, so posting the wrong mode's shows in the score as well as in the
        // leaderboard id.
        sv_topscore_set(GameMode::classic, 40);
        sv_topscore_set(GameMode::time, 7);
        g.run(40);
        mode_game_change();
        ASSERT_EQ(process.main->GAME_MODE, GameMode::time);
        const bool lesson = room_traits(visited).role == RoomRole::lesson;
        // The lesson room is entered with the tutorial at its first lesson; the shop and settings
        // rooms leave TUTORIAL alone.
        if (lesson) G.TUTORIAL = 1;
        room_trans(visited, lesson);
        ASSERT_TRUE(arrived(g, visited));
        room_trans("r_menu_just", true);
        ASSERT_TRUE(arrived(g, "r_menu_just"));

        int posts = 0;
        for (const json& c : services().game_service_calls)
            if (c["op"] == "post_score") {
                ++posts;
                EXPECT_EQ(c["id"], services().android_ids.time_leaderboard) << visited;
                EXPECT_EQ(c["score"], 7) << visited;
            }
        // Two rooms are left, one post for each. An exact count catches a missing post as well as
        // a doubled one.
        EXPECT_EQ(posts, 2) << visited << ": the menu room's end, then the visited room's";
    }
}

TEST(GameServices, TheAnswerHandlerTakesTheServicesAnswersInAnyRoom) {
    GameHarness g;
    ASSERT_TRUE(g.enter_play());
    auto scripted = std::make_unique<ScriptedGameServices>();
    // The reference is taken before the move, which empties the pointer. The object itself stays
    // where it is, now owned by services().game, so the test can go on queueing answers.
    ScriptedGameServices& service = *scripted;
    services().game = std::move(scripted);
    services().platform = GamePlatform::ios;
    service.answer({{"id", 1002}});
    service.answer({{"id", 7}});
    // One frame drains both queued answers. Each leads to a leaderboard load, but the two together
    // to a single load of the achievement progress.
    g.frame();
    EXPECT_EQ(calls_of("answer"), 2);
    EXPECT_EQ(calls_of("load_leaderboard"), 2);
    EXPECT_EQ(calls_of("load_achievement_progress"), 1);
    EXPECT_TRUE(service.queued.empty());
}

TEST(DesktopBoard, ALostRunJoinsTheBoardWhichTheLeaderboardButtonShowsNextLaunch) {
    GameHarness first;
    ASSERT_TRUE(first.enter_play());
    run_controller()->SCORE = 6;
    ASSERT_TRUE(game_over_by_wrong_colour(first));
    // The board already has the 6 at the loss, before the game quits; the check after the relaunch
    // then shows that it was saved.
    EXPECT_EQ(services().local_board.best(GameMode::classic), std::vector<int>{6});
    // The path is copied so that the second game can open the same folder; the test removes the
    // folder itself at the end.
    const std::filesystem::path dir = first.save_dir();
    first.quit();

    GameHarness g(1, dir);
    g.run(40);
    ASSERT_TRUE(menu_at_rest(g));
    EXPECT_EQ(services().local_board.best(GameMode::classic), std::vector<int>{6});
    tap_leaderboards(g);
    ASSERT_EQ(count_of<o_board_screen>(g), 1);
    EXPECT_EQ(calls_of("show_leaderboards"), 0) << "a desktop has no service screen";
    std::filesystem::remove_all(dir);
}

TEST(DesktopBoard, APressAnywhereOrTheBackKeyClosesTheCardAndNothingUnderItFeelsThePress) {
    for (const bool back_key : {false, true}) {
        GameHarness g;
        g.run(40);
        ASSERT_TRUE(menu_at_rest(g));
        tap_leaderboards(g);
        g.run(30);
        ASSERT_EQ(count_of<o_board_screen>(g), 1);
        // Opening the card took two button taps, so the clicks are counted from here on and not
        // from zero.
        const int clicks = sounds_named("sn_button");
        if (back_key) {
            g.key(Key::BACK);
        } else {
            g.tap(g.view_x(hero(g).x), g.view_y(hero(g).y));  // the hero starts a run when tapped
        }
        ASSERT_TRUE(g.run_until([&] { return count_of<o_board_screen>(g) == 0; }, 30)) << back_key;
        // A few more frames give a late reaction to the same press time to show.
        g.run(5);
        EXPECT_EQ(sounds_named("sn_game_start"), 0);
        EXPECT_EQ(sounds_named("sn_button"), clicks);
        EXPECT_TRUE(run_state().at_menu) << "still the menu";
        // On the bare menu the back key quits the game, so this shows that the card used the key
        // up.
        EXPECT_FALSE(g.runtime().quitting());
    }
}

// However a run ends, the board takes it once, if it scored at all.
TEST(DesktopBoard, EveryRunThatScoredJoinsTheBoardOnceHoweverItEnds) {
    // Each case ends a paused Classic run of 6 in its own way; board is what Classic's list must
    // then hold.
    const struct {
        const char* name;
        std::function<void(GameHarness&)> end;
        std::vector<int> board;
    } cases[] = {
        {"home from the pause screen", [](GameHarness& g) { tap_at(g, layout::home); }, {6}},
        {"restart from the pause screen", [](GameHarness& g) { g.key(Key::R); }, {6}},
        {"quitting", [](GameHarness& g) { g.quit(); }, {6}},
        {"a visit to the shop, back, then home",
         [](GameHarness& g) {
             tap_at(g, layout::shop);
             ASSERT_TRUE(arrived(g, "r_shop_skin"));
             EXPECT_TRUE(classic_board().empty()) << "a visit only pauses the run";
             tap_corner(g);
             ASSERT_TRUE(arrived(g, "r_game"));
             tap_at(g, layout::home);
         },
         {6}},
        {"a visit to the shop, then quitting there",
         [](GameHarness& g) {
             tap_at(g, layout::shop);
             ASSERT_TRUE(arrived(g, "r_shop_skin"));
             // The run is only suspended behind the shop here, never ended by a button, yet it
             // still has to reach the board.
             g.quit();
         },
         {6}},
        {"lost, then home",
         [](GameHarness& g) {
             // The run is resumed first, because the strike that loses it needs a world that is
             // moving.
             tap_at(g, layout::play);
             g.run(eng::DoubleTap::within_frames);  // a press on the hero at once would be a double tap
             ASSERT_TRUE(game_over_by_wrong_colour(g));
             tap_at(g, layout::home);
         },
         {6}},
        {"lost at 0, then restarted",
         [](GameHarness& g) {
             // Overwrites the 6 before play goes on, so the run is lost with nothing scored and
             // the board must stay empty.
             run_controller()->SCORE = 0;
             tap_at(g, layout::play);
             g.run(eng::DoubleTap::within_frames);
             ASSERT_TRUE(game_over_by_wrong_colour(g));
             tap_at(g, layout::restart);
         },
         {}},
    };
    for (const auto& c : cases) {
        GameHarness g;
        ASSERT_TRUE(paused_run_of_six(g)) << c.name;
        c.end(g);
        g.run(60);
        EXPECT_EQ(classic_board(), c.board) << c.name;
        // The run is over by now, or was ended by an earlier quit, so quitting must not add it
        // again: {6} stays {6} and does not become {6, 6}.
        g.quit();
        EXPECT_EQ(classic_board(), c.board) << c.name << ", after quitting";
    }
}

// A best set before the board kept every run is on the card from the next start, once.
TEST(DesktopBoard, TheSavedBestsJoinABoardThatHasNoRunOfThem) {
    GameHarness first;
    first.run(40);
    sv_topscore_set(GameMode::classic, 9);
    sv_topscore_set(GameMode::time, 3);
    first.quit();
    const std::filesystem::path dir = first.save_dir();
    // Written after the first game has quit, so that game cannot overwrite it. The stream is a
    // temporary, closed at the end of the statement, so the file is complete before the next
    // launch.
    std::ofstream(dir / local_board_file_name) << R"({"classic":[12,4],"time":[3]})";
    // The first launch puts the saved 9 between 12 and 4 and leaves Time's 3 alone, as the board
    // has it already. The second finds the 9 there and must not add another.
    for (int launch = 0; launch < 2; ++launch) {
        GameHarness g(1, dir);
        g.run(40);
        EXPECT_EQ(services().local_board.best(GameMode::classic), (std::vector<int>{12, 9, 4})) << launch;
        EXPECT_EQ(services().local_board.best(GameMode::time), std::vector<int>{3}) << launch;
        g.quit();
    }
    std::filesystem::remove_all(dir);
}
