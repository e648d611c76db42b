#include <gtest/gtest.h>

#include "game_harness.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "shell/globals.h"
#include "shell/main_control.h"

namespace {

}  // namespace

TEST(RunController, AFastClimbScoresOnePointPerFrame) {
    GameHarness g;
    ASSERT_TRUE(g.enter_play());
    hooks_destroy_all(false);
    o_hero* hero = g.room().first<o_hero>();
    hero->move_to(192, -3000);
    std::vector<int> scores;
    for (int f = 0; f < 6; ++f) {
        hero->move_to(192, -3000);
        g.frame();
        scores.push_back(g.state()["SCORE"]);
    }
    // Lines at 0, -1024, -2048 lie between the start and -3000: three points, one a frame.
    EXPECT_EQ(scores, (std::vector<int>{1, 2, 3, 3, 3, 3}));
    int score_sounds = 0;
    const auto state = g.state();
    for (const auto& s : state["sounds"])
        if (s["name"] == "sn_score") ++score_sounds;
    EXPECT_EQ(score_sounds, 3);
}

TEST(RunController, TheBottomLimitOnlyRises) {
    GameHarness g;
    ASSERT_TRUE(g.enter_play());
    hooks_destroy_all(false);
    o_hero* hero = g.room().first<o_hero>();
    double limit = g.state()["LIMIT"];
    const double start_limit = limit;
    for (int f = 0; f < 120; ++f) {
        // Up for a while, then back down: the limit must never follow it down.
        hero->move_to(192, f < 60 ? 768 - 20.0 * f : 768 - 20.0 * (120 - f));
        g.frame();
        const double now = g.state()["LIMIT"];
        EXPECT_LE(now, limit) << "frame " << f;
        limit = now;
    }
    EXPECT_LT(limit, start_limit - 512);
}

TEST(RunController, BeatingTheBestWritesTheMapButKeepsTheRunsBest) {
    GameHarness g;
    ASSERT_TRUE(g.enter_play());
    hooks_destroy_all(false);
    o_hero* hero = g.room().first<o_hero>();
    hero->move_to(192, -10);
    g.frame();
    EXPECT_EQ(g.state()["SCORE"], 1);
    EXPECT_EQ(g.state()["SCORE_TOP"], 0);
    EXPECT_EQ(G.SAV_MAP["TOP_SCORE"], 1);
}
