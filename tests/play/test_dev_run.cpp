// A run in which a development key acted is a development run: whatever it scores, no best,
// no ghost, no board and no service hears of it.
#include <gtest/gtest.h>

#include <memory>

#include "game_harness.h"
#include "play/ghost_path.h"
#include "play/hero.h"
#include "play/hook.h"
#include "save/save_store.h"
#include "services/game_services.h"
#include "services/services.h"

namespace {

int calls_of(const std::string& op) {
    int n = 0;
    for (const auto& c : services().game_service_calls) n += c["op"] == op;
    return n;
}

// Space, then the flight carried up with the up arrow until the run has points; then Space
// again with no rope left, so the hero falls, unless a block has crushed it on the way.
bool flown_run_that_ends(GameHarness& g) {
    g.key(Key::SPACE);
    g.next_sample().key_held[static_cast<int>(Key::UP)] = true;
    const bool scored = g.run_until([] { return run_controller()->SCORE >= 2 || run_over(); }, 600);
    g.next_sample().key_held[static_cast<int>(Key::UP)] = false;
    if (!run_over()) g.key(Key::SPACE);
    return scored && g.run_until([] { return run_over(); }, 600) && run_controller()->SCORE > 0;
}

TEST(DevRun, AFlownRunSetsNoBestLeavesNoGhostAndIsPostedNowhere) {
    for (const GamePlatform platform : {GamePlatform::desktop, GamePlatform::android}) {
        GameHarness g;
        services().platform = platform;
        services().game = std::make_unique<ScriptedGameServices>();
        ASSERT_TRUE(g.enter_empty_play());
        ASSERT_EQ(sv_topscore_get(GameMode::classic), 0);
        const std::size_t events = services().analytics_events.size();
        ASSERT_TRUE(flown_run_that_ends(g));
        EXPECT_EQ(g.state()["dev_run"], true);
        g.run(120);
        g.quit();

        EXPECT_EQ(sv_topscore_get(GameMode::classic), 0);
        EXPECT_EQ(run_controller()->SCORE_TOP, 0) << "no new best is shown either";
        EXPECT_FALSE(std::filesystem::exists(g.save_dir() / ghost_file_name(GameMode::classic)));
        EXPECT_TRUE(services().local_board.best(GameMode::classic).empty());
        EXPECT_EQ(calls_of("record_run"), 0);
        for (const auto& c : services().game_service_calls) {
            if (c["op"] == "post_score") {
                EXPECT_EQ(c["score"], 0) << "only the saved best, which stayed";
            }
            if (c["op"] == "post_achievement") {
                for (const std::string& id : services().android_ids.score) EXPECT_NE(c["id"], id);
            }
        }
        for (std::size_t i = events; i < services().analytics_events.size(); ++i)
            EXPECT_EQ(services().analytics_events[i].dump().find("Lose"), std::string::npos)
                << services().analytics_events[i].dump();
    }
}

// The same climb carried in code, with no key: a clean run, which keeps its best and its ghost.
TEST(DevRun, TheSameRunWithoutTheKeysScoresAsEver) {
    GameHarness g(9);  // a seed whose shaft leaves the straight way up clear past the first point
    ASSERT_TRUE(g.enter_empty_play());
    o_hero& h = *g.room().first<o_hero>();
    hooks_destroy_all(false);
    for (int f = 0; f < 200 && run_controller()->SCORE < 2 && !run_over(); ++f) {
        h.move_to(h.x, h.y - 15);
        g.room().world().set_velocity(h.body, {0, 0});
        g.run(1);
    }
    ASSERT_TRUE(g.run_until([] { return run_over(); }, 600));
    ASSERT_GT(run_controller()->SCORE, 0);
    EXPECT_EQ(g.state()["dev_run"], false);
    g.quit();
    EXPECT_GT(sv_topscore_get(GameMode::classic), 0);
    EXPECT_TRUE(std::filesystem::exists(g.save_dir() / ghost_file_name(GameMode::classic)));
    EXPECT_FALSE(services().local_board.best(GameMode::classic).empty());
}

// L, Space and the eye's steps mark the run they act in; R does not: it ends the run as the
// home button would, and the run it starts is a fresh one. Without the switch nothing acts.
TEST(DevRun, WhichKeysMarkTheRun) {
    const struct {
        eng::KeyCode key;
        bool marks;
    } cases[] = {{Key::L, true},  {Key::SPACE, true}, {Key::LEFT, true}, {Key::RIGHT, true},
                 {Key::R, false}, {Key::UP, false},   {Key::DOWN, false}};
    for (const auto& c : cases) {
        for (const auto keys : {GameHarness::DevKeys::on, GameHarness::DevKeys::off}) {
            GameHarness g(keys);
            ASSERT_TRUE(g.enter_empty_play());
            const int skin = g.room().first<o_hero>()->SKIN_image;
            g.key(c.key);
            g.run(30);
            const bool on = keys == GameHarness::DevKeys::on;
            EXPECT_EQ(g.state()["dev_run"], on && c.marks) << key_name(c.key) << " on " << on;
            if (!on) {
                EXPECT_FALSE(g.room().first<o_hero>()->debug_mode);
                EXPECT_EQ(g.room().first<o_hero>()->SKIN_image, skin);
                EXPECT_FALSE(room_fading()) << "no restart";
            }
        }
    }
}

}  // namespace
