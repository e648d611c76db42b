// What a run reports to a phone's game service: a rescue at each weld after a pull begun with
// no hook out, the coin achievements of one run's coins, and the best score at every room left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/main_control.h"
#include "core/process.h"
#include "game_harness.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "save/save_store.h"
#include "services/game_services.h"
#include "services/services.h"

namespace {

constexpr int weld_frames = 30, transition_frames = 60;

o_hero& hero(GameHarness& g) { return *g.room().first<o_hero>(); }

void on_an_iphone() {
    services().game = std::make_unique<ScriptedGameServices>();
    services().platform = GamePlatform::ios;
}

// The ids of the posts of this kind since the call log was last cleared.
std::vector<std::string> posted(const std::string& op) {
    std::vector<std::string> ids;
    for (const auto& c : services().game_service_calls)
        if (c["op"] == op) ids.push_back(c["id"]);
    return ids;
}

int rescues() {
    int n = 0;
    for (const std::string& id : posted("post_achievement")) n += id == "vorlin_other_ach_2";
    return n;
}

// A still block of the requested colour up and to a side of the hero, and a hook fired at it
// until it welds.
bool weld_towards(GameHarness& g, double dx) {
    constexpr double up = 160, aim = 0.6;
    auto* block = g.room().create<o_block_colour>(hero(g).x + dx, hero(g).y - up);
    block->image_blend = requested_colour();
    block->h = 0;
    const double hx = g.view_x(hero(g).x), hy = g.view_y(hero(g).y);
    g.press(hx, hy);
    g.move(hx + dx * aim, hy - up * aim);
    g.release(hx + dx * aim, hy - up * aim);
    return g.run_until([&] { return block->clamped; }, weld_frames);
}

}  // namespace

TEST(PhoneReports, EveryWeldAfterAPullBegunWithNoHookOutIsARescue) {
    for (const bool hook_out : {true, false}) {
        SCOPED_TRACE(hook_out ? "a hook out" : "no hook out");
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        on_an_iphone();
        if (!hook_out) hooks_destroy_all(false);  // the starting ropes cut: the hero falls
        ASSERT_TRUE(weld_towards(g, -60));
        EXPECT_EQ(rescues(), hook_out ? 0 : 1);
        ASSERT_TRUE(weld_towards(g, 60));
        EXPECT_EQ(rescues(), hook_out ? 0 : 2) << "once rescued, every weld of the run";
    }
}

TEST(PhoneReports, CoinAchievementsCountTheCoinsOfOneRunNotTheCoinsOwned) {
    GameHarness g;
    g.run(40);
    sv_coins_set(4);
    ASSERT_TRUE(g.enter_empty_play());
    on_an_iphone();
    const std::vector<std::vector<std::string>> expected = {
        {"vorlin_coin_ach_0"}, {}, {}, {}, {"vorlin_coin_ach_1"}};
    for (const auto& posts : expected) {
        services().game_service_calls.clear();
        g.room().create<o_top_coin>(hero(g).x, hero(g).y);
        g.frame();
        EXPECT_EQ(posted("post_achievement"), posts) << "coin " << hero(g).COIN_ACH;
    }
    EXPECT_EQ(sv_coins_get(), 9);

    restart_room();
    ASSERT_TRUE(g.run_until([] { return !room_fading(); }, transition_frames));
    services().game_service_calls.clear();
    g.room().create<o_top_coin>(hero(g).x, hero(g).y);
    g.frame();
    EXPECT_EQ(posted("post_achievement"), std::vector<std::string>{"vorlin_coin_ach_0"}) << "a new run";
}

TEST(PhoneReports, EveryRoomLeftPostsTheRunsBestToTheChosenModesBoard) {
    for (const bool time : {false, true}) {
        SCOPED_TRACE(time ? "Time" : "Classic");
        GameHarness g;
        g.run(40);
        sv_topscore_set(time ? GameMode::time : GameMode::classic, 7);
        ASSERT_TRUE(g.enter_play(time));
        on_an_iphone();
        run_controller()->SCORE = 3;  // this run's, below the best
        restart_room();
        ASSERT_TRUE(g.run_until([] { return !room_fading(); }, transition_frames));
        EXPECT_EQ(posted("post_score"),
                  std::vector<std::string>{time ? "ios_time_mode_score" : "ios_classic_mode_score"});
        for (const auto& c : services().game_service_calls) {
            if (c["op"] == "post_score") {
                EXPECT_EQ(c["score"], 7);
            }
        }
    }
}
