// "Watch best run" as a player meets it: the game-over screen's button and the board card's,
// shown only once a best run is kept, play it in the shaft under a REPLAY mark and bring the
// player back where they were; the watched run ends on the score it was kept with, and nothing
// of it reaches the save, the save folder, the coins or the services.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "../play/scoring_run.h"
#include "menus/board_screen.h"
#include "menus/buttons_board.h"
#include "menus/buttons_screen.h"
#include "menus/replay_mark.h"
#include "replay_check.h"
#include "save/save_store.h"
#include "services/services.h"
#include "shell/replay_file.h"
#include "temp_folder.h"
#include "test_buttons_support.h"

namespace {

namespace fs = std::filesystem;

constexpr Offset watch_button{96, -96};

// Every file of the save folder, byte for byte, and every call the services logged.
struct Kept {
    std::map<std::string, std::string> files;
    nlohmann::json calls;
    bool operator==(const Kept&) const = default;
};

class WatchBestRun : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(two_runs("save"));
        ASSERT_TRUE(fs::exists(best_file()));
        std::string error;
        replay = *load_replay(best_file(), error);
    }
    // A player past the tutorial plays two runs: on this seed the climbing player's first, from
    // the menu, scores nothing; the second, restarted from the game-over screen, scores 2 and
    // picks up a coin on the way. Its game-over screen is up.
    void two_runs(const std::string& folder) {
        g.reset();
        fs::copy(fs::path(VORLIN_DEMO_DIR) / "classic_climb" / "save", dir / folder,
                 fs::copy_options::recursive);
        save = dir / folder;
        g = std::make_unique<GameHarness>(17, save);
        ASSERT_TRUE(menu_at_rest(*g));
        start_at_menu(*g);
        ASSERT_EQ(play_to_score(*g, 1), 0);
        tap_at(*g, layout::restart);
        ASSERT_TRUE(arrived(*g, "r_game"));
        ASSERT_EQ(play_to_score(*g, 2), 2);
    }
    void TearDown() override {
        g.reset();
        TempFolderTest::TearDown();
    }
    fs::path best_file() const { return save / "best-classic.vorlin-replay"; }
    Kept kept() const {
        Kept k;
        for (const auto& entry : fs::directory_iterator(save))
            if (entry.path().filename() != "vorlin.lock")
                k.files[entry.path().filename()] = read_file(entry.path());
        const Services& s = services();
        k.calls = {s.game_service_calls, s.analytics_events, s.advert_calls, s.sharing_requests};
        return k;
    }
    o_replay_mark* mark() { return g->room().first<o_replay_mark>(); }
    // The board button springs out its pair; the lower one, the leaderboards, opens the card.
    void open_board_card() {
        tap_at(*g, layout::board);
        g->run(100);
        const o_button_leader* leaders = g->room().first<o_button_leader>();
        ASSERT_NE(leaders, nullptr);
        g->tap(g->view_x(leaders->x), g->view_y(leaders->y));
        ASSERT_TRUE(g->run_until(
            [&] {
                const o_board_screen* card = g->room().first<o_board_screen>();
                return card && card->card_scale >= 1;
            },
            120));
    }
    // Plays the watch out, and says whether the player came back.
    bool watched_to_the_end() {
        return g->run_until([&] { return !g->game().watching(); }, static_cast<int>(replay.frames) + 200);
    }

    std::unique_ptr<GameHarness> g;
    fs::path save;
    Replay replay;
};

}  // namespace

TEST_F(WatchBestRun, PlaysTheKeptRunExactlyAndKeepsNothingOfIt) {
    // A best worse than the kept run's, so that the watched run would raise it if it could.
    sv_topscore_set(GameMode::classic, 0);
    sv_update();
    // And another ghost than the kept run's own, which the watched run would leave byte for byte.
    write_file(save / "ghost-classic.bin", "an older run's ghost");
    const Kept before = kept();
    const int coins = sv_coins_get();
    const o_control* players_run = run_controller();
    ASSERT_EQ(count_of<o_button_watch>(*g), 1);

    tap_at(*g, watch_button);
    ASSERT_TRUE(g->game().watching());
    ASSERT_NE(mark(), nullptr);
    EXPECT_NE(run_controller(), players_run);
    EXPECT_TRUE(run_controller()->run().watched);
    int most_coins = 0;
    while (g->game().watching() && g->game().frame() < 100000) {
        if (const o_control* c = run_controller(); c && c != players_run)
            most_coins = std::max(most_coins, c->COINS);
        g->frame();
    }
    EXPECT_GT(most_coins, coins);  // the watched run picked its coins up again
    EXPECT_EQ(g->game().watched_score(), replay.score);

    EXPECT_EQ(run_controller(), players_run);
    EXPECT_EQ(overlay_screen(), Screen::game_over);
    EXPECT_EQ(mark(), nullptr);
    EXPECT_EQ(sv_coins_get(), coins);
    EXPECT_EQ(sv_topscore_get(GameMode::classic), 0);
    g->run(30);
    g->quit();
    EXPECT_TRUE(kept() == before);
}

// The next run plays, scores and saves as the same session's does with no watch between.
TEST_F(WatchBestRun, ANormalRunAfterWatchingScoresAndSavesAsEver) {
    const auto third_run = [&](bool watch_first) {
        two_runs(watch_first ? "watched" : "plain");
        if (watch_first) {
            tap_at(*g, watch_button);
            EXPECT_TRUE(watched_to_the_end());
        }
        tap_at(*g, layout::restart);
        EXPECT_TRUE(arrived(*g, "r_game"));
        EXPECT_FALSE(run_controller()->run().watched);
        const int score = play_to_score(*g, 3);
        const std::size_t calls = services().game_service_calls.size();
        g->quit();
        Kept k = kept();
        k.calls = {score, calls};
        return k;
    };
    const Kept plain = third_run(false), watched = third_run(true);
    EXPECT_GT(plain.calls[0].get<int>(), 0);
    EXPECT_TRUE(watched == plain);
}

// Quitting in the middle of a watch leaves the folder as quitting from the game-over screen
// does: the player's run is saved, nothing of the watched one.
TEST_F(WatchBestRun, QuittingWhileWatchingSavesWhatQuittingWithoutItWould) {
    const auto quit_at_game_over = [&](bool watching) {
        two_runs(watching ? "watched" : "plain");
        if (watching) {
            tap_at(*g, watch_button);
            g->run(100);
            EXPECT_TRUE(g->game().watching());
        }
        g->quit();
        Kept k = kept();
        k.calls = nullptr;
        return k;
    };
    const Kept plain = quit_at_game_over(false), watched = quit_at_game_over(true);
    EXPECT_TRUE(watched == plain);
}

TEST_F(WatchBestRun, ASecondPressSpeedsItUpAndTheBackKeyEndsItThere) {
    tap_at(*g, watch_button);
    tap_at(*g, watch_button);
    ASSERT_TRUE(g->game().watching());
    EXPECT_EQ(mark()->speed, 2);
    g->tap(100, 300);
    EXPECT_EQ(mark()->speed, 4);
    g->key(Key::BACK);
    EXPECT_FALSE(g->game().watching());
    EXPECT_FALSE(g->game().watched_score());
    // The back key ended the watch and nothing else: the game-over screen is as it was.
    g->run(10);
    EXPECT_EQ(overlay_screen(), Screen::game_over);
    EXPECT_EQ(g->room().name(), "r_game");
    EXPECT_FALSE(g->game().quitting());
}

TEST_F(WatchBestRun, ThreeTapsComeBackToRealSpeedAndTheCloseButtonEndsIt) {
    tap_at(*g, watch_button);
    for (const int speed : {2, 4, 1}) {
        g->tap(100, 300);
        EXPECT_EQ(mark()->speed, speed);
    }
    g->tap(replay_close_at.x, replay_close_at.y);
    EXPECT_FALSE(g->game().watching());
    EXPECT_EQ(overlay_screen(), Screen::game_over);
}

// A player who leaves the app while watching finds the game-over screen when they come back.
TEST_F(WatchBestRun, GoingToTheBackgroundEndsTheWatch) {
    tap_at(*g, watch_button);
    g->run(20);
    g->game().interrupt();
    EXPECT_FALSE(g->game().watching());
    g->run(10);
    EXPECT_EQ(overlay_screen(), Screen::game_over);
}

TEST_F(WatchBestRun, APressDuringAFadeWatchesNothing) {
    tap_at(*g, layout::home);
    tap_at(*g, watch_button);
    EXPECT_FALSE(g->game().watching());
    ASSERT_TRUE(arrived(*g, "r_menu_just"));
    EXPECT_FALSE(g->game().watching());
}

TEST_F(WatchBestRun, TheBoardCardOffersTheModeWithABestRunAndIsThereAfterIt) {
    ASSERT_NO_FATAL_FAILURE(open_board_card());
    const double watch_y = g->room().view.h / 2 + 160;
    g->tap(192 - 74, watch_y);
    ASSERT_TRUE(g->game().watching());
    ASSERT_TRUE(watched_to_the_end());
    EXPECT_EQ(g->game().watched_score(), replay.score);
    const o_board_screen* card = g->room().first<o_board_screen>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->phase, o_board_screen::Phase::open);
    // Time has no best run kept: its place closes the card like any other press.
    g->tap(192 + 74, watch_y);
    EXPECT_FALSE(g->game().watching());
    EXPECT_EQ(g->room().first<o_board_screen>()->phase, o_board_screen::Phase::closing);
}

// The menu room stood still while the player watched from its board card; the run then begun
// there is still kept whole, and checks out.
TEST_F(WatchBestRun, ARunBegunAfterWatchingFromTheMenuIsStillKeptWhole) {
    // A lower best, so that the next run beats it.
    sv_topscore_set(GameMode::classic, 0);
    tap_at(*g, layout::home);
    ASSERT_TRUE(arrived(*g, "r_menu_just"));
    ASSERT_TRUE(menu_at_rest(*g));
    ASSERT_NO_FATAL_FAILURE(open_board_card());
    g->tap(192 - 74, g->room().view.h / 2 + 160);
    ASSERT_TRUE(watched_to_the_end());
    g->tap(10, 10);  // closes the card
    g->run(75);      // a wait after which the climbing player scores
    start_at_menu(*g);
    const int score = play_to_score(*g, 1);
    ASSERT_GT(score, 0);
    g.reset();
    std::string error;
    const auto later = load_replay(best_file(), error);
    ASSERT_TRUE(later) << error;
    EXPECT_TRUE(later->from_menu);
    EXPECT_EQ(later->score, score);
    const ReplayCheck check = check_in_own_game(*later, dir / "check");
    EXPECT_TRUE(check.valid) << check.line;
}

// No button without a kept run, nor for one an older version of the game kept, which this one
// would not play as it was played.
TEST_F(WatchBestRun, NoButtonWithoutARunThisVersionPlays) {
    Replay older = replay;
    older.game_version = "0.0.1";
    ASSERT_EQ(save_replay(best_file(), older), "");
    tap_at(*g, layout::restart);
    ASSERT_TRUE(arrived(*g, "r_game"));
    play_to_score(*g, 0);
    EXPECT_EQ(count_of<o_button_watch>(*g), 0);

    fs::remove(best_file());
    tap_at(*g, layout::restart);
    ASSERT_TRUE(arrived(*g, "r_game"));
    play_to_score(*g, 0);
    EXPECT_EQ(count_of<o_button_watch>(*g), 0);
}

// A phone's screen is taller than the window the run was kept in: the watched room is built in
// the kept run's view, where it plays as it did, and the rooms after it in the screen's.
TEST_F(WatchBestRun, PlaysInTheViewItWasKeptInOnATallerScreen) {
    constexpr double phone_view_h = 384.0 * 844 / 390;
    ASSERT_EQ(replay.view_h, desktop_view_h);
    g->game().runtime().set_view_size(view_w, phone_view_h);
    tap_at(*g, watch_button);
    ASSERT_TRUE(g->game().watching());
    EXPECT_EQ(g->room().view.h, desktop_view_h);
    ASSERT_TRUE(watched_to_the_end());
    EXPECT_EQ(g->game().watched_score(), replay.score);
    EXPECT_EQ(g->game().runtime().view_h(), phone_view_h);
}

// A run kept on a phone's screen checks in the view it was played in, whatever the checker's.
TEST_F(WatchBestRun, ARunKeptOnAPhonesScreenChecksInItsView) {
    constexpr double phone_view_h = 384.0 * 844 / 390;
    // The first seed on which the climbing player scores on that screen: the game decides which.
    const fs::path phone = dir / "phone";
    for (std::uint64_t seed = 1; seed <= 12 && !fs::exists(phone / "best-classic.vorlin-replay"); ++seed) {
        g.reset();
        fs::remove_all(phone);
        fs::copy(fs::path(VORLIN_DEMO_DIR) / "classic_climb" / "save", phone, fs::copy_options::recursive);
        g = std::make_unique<GameHarness>(seed, phone, VORLIN_TEST_ASSET_DIR, phone_view_h);
        ASSERT_TRUE(menu_at_rest(*g));
        start_at_menu(*g);
        play_to_score(*g, 1);
        g->run(10);
    }
    std::string error;
    const auto kept = load_replay(phone / "best-classic.vorlin-replay", error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->view_h, phone_view_h);
    g.reset();
    const ReplayCheck check = check_in_own_game(*kept, dir / "check");
    EXPECT_TRUE(check.valid) << check.line;
}

class WatchBestTimeRun : public TempFolderTest {};

TEST_F(WatchBestTimeRun, ATimeRunFromTheMenuIsKeptChecksAndIsWatched) {
    std::optional<Replay> replay;
    fs::copy(fs::path(VORLIN_DEMO_DIR) / "classic_climb" / "save", dir / "save", fs::copy_options::recursive);
    {
        GameHarness g(2, dir / "save");
        ASSERT_TRUE(menu_at_rest(g));
        mode_game_change();
        restart_room();
        ASSERT_TRUE(arrived(g, "r_time_game"));
        // On this seed the climbing player's Time runs score 0, then 1 from the menu.
        ASSERT_EQ(play_to_score(g, 2), 0);
        tap_at(g, layout::home);
        ASSERT_TRUE(arrived(g, "r_menu_just"));
        ASSERT_TRUE(menu_at_rest(g));
        start_at_menu(g);
        ASSERT_EQ(play_to_score(g, 1), 1);

        std::string error;
        replay = load_replay(dir / "save" / "best-time.vorlin-replay", error);
        ASSERT_TRUE(replay) << error;
        EXPECT_TRUE(replay->from_menu);
        EXPECT_EQ(replay->mode, GameMode::time);
        EXPECT_FALSE(fs::exists(dir / "save" / "best-classic.vorlin-replay"));

        ASSERT_EQ(count_of<o_button_watch>(g), 1);
        tap_at(g, watch_button);
        ASSERT_TRUE(g.game().watching());
        EXPECT_EQ(run_controller()->MODE_TYPE, GameMode::time);
        ASSERT_TRUE(
            g.run_until([&] { return !g.game().watching(); }, static_cast<int>(replay->frames) + 200));
        EXPECT_EQ(g.game().watched_score(), 1);
        EXPECT_EQ(run_controller()->MODE_TYPE, GameMode::time);
        g.quit();
    }

    const ReplayCheck check = check_in_own_game(*replay, dir / "check");
    EXPECT_TRUE(check.valid) << check.line;
}

// A press while the menu fades in waits for nothing: the fade holds it back, which a replay
// starting the menu at once would not. Such a run is not kept; one that only came home is.
TEST_F(WatchBestTimeRun, ARunFromAMenuPressedDuringItsFadeIsNotKept) {
    for (const bool pressed_in_fade : {false, true}) {
        const fs::path save = dir / (pressed_in_fade ? "pressed" : "waited");
        fs::copy(fs::path(VORLIN_DEMO_DIR) / "classic_climb" / "save", save, fs::copy_options::recursive);
        GameHarness g(2, save);
        ASSERT_TRUE(menu_at_rest(g));
        mode_game_change();
        restart_room();
        ASSERT_TRUE(arrived(g, "r_time_game"));
        ASSERT_EQ(play_to_score(g, 2), 0);
        tap_at(g, layout::home);
        ASSERT_TRUE(g.run_until([&] { return g.room().name() == "r_menu_just"; }, 60));
        ASSERT_TRUE(room_fading());
        if (pressed_in_fade) start_at_menu(g);  // held back: the run does not start
        EXPECT_TRUE(run_state().at_menu);
        ASSERT_TRUE(arrived(g, "r_menu_just"));
        ASSERT_TRUE(menu_at_rest(g));
        start_at_menu(g);
        ASSERT_EQ(play_to_score(g, 1), 1);
        EXPECT_EQ(fs::exists(save / "best-time.vorlin-replay"), !pressed_in_fade) << pressed_in_fade;
    }
}
