#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/main_control.h"
#include "game_harness.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "save/save_store.h"

namespace {

struct Framing {
    double limit, hero_in_view;
};

Framing framing(GameHarness& g) {
    const nlohmann::json s = g.state();
    return {s["LIMIT"], s["hero"]["y"].get<double>() - s["view_top"].get<double>()};
}

}  // namespace

// A run restarted into r_game must look like the first run started from the menu: no swoop
// of the camera, no drop of LIMIT, the hero at the same height in the view.
TEST(RunController, ARestartedRunIsFramedLikeARunStartedFromTheMenu) {
    constexpr int settle_frames = 90;
    GameHarness from_menu;
    from_menu.run(40);
    G.TUTORIAL = -1;
    const o_hero& hero = *from_menu.room().first<o_hero>();
    from_menu.tap(from_menu.view_x(hero.x), from_menu.view_y(hero.y));
    ASSERT_FALSE(run_state().at_menu);
    const double start_limit = framing(from_menu).limit;
    from_menu.run(settle_frames);
    const Framing menu_run = framing(from_menu);
    EXPECT_EQ(menu_run.limit, start_limit);

    GameHarness restarted;
    ASSERT_TRUE(restarted.enter_play());
    for (int f = 0; f < settle_frames; ++f) {
        restarted.frame();
        ASSERT_EQ(framing(restarted).limit, start_limit) << "frame " << f;
    }
    EXPECT_NEAR(framing(restarted).hero_in_view, menu_run.hero_in_view, 4);
}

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
    EXPECT_EQ(SAV_MAP()["TOP_SCORE"], 1);
}
