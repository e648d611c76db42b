/*
 * Ends runs in different ways and checks what a death leaves behind: the reason, the hero, sounds,
 * effects, scores, analytics and the delay before the game-over screen. Small helpers cause each
 * end as play would, and one parameterised test puts them all through the same checks. Other tests
 * call hero_dead directly to look at cleanup, repeated deaths and the tutorial. The controller's
 * ending becomes over at the death and game_over_shown later, and the tests time themselves by
 * these two states.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/main_control.h"
#include "core/process.h"
#include "game_harness.h"
#include "menus/fast_menu.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/death.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "play/run_state.h"
#include "presentation/effects.h"
#include "save/save_store.h"

namespace {

// Looks the hero up again on each call, so no pointer is kept across frames. The room must hold a
// hero.
o_hero& hero(GameHarness& g) { return *g.room().first<o_hero>(); }
o_control& control() { return *run_controller(); }

// Fixes the tint and stops the drift, so the block stays where the test needs it.
o_block_colour& still_block(GameHarness& g, double x, double y, eng::Colour tint) {
    auto* b = g.room().create<o_block_colour>(x, y);
    b->image_blend = tint;
    b->h = 0;
    return *b;
}

// ---- the ways a run ends, each brought about as in play -----------------------------------

void strike_wrong_colour(GameHarness& g) {
    // Asks for palette entry 0 and tints the target with entry 1, so the hook meets a block of
    // another colour than the requested one.
    o_colour_request& holder = *colour_holder();
    holder.request_colour = holder.colour[0];
    still_block(g, hero(g).x, hero(g).y - 200, holder.colour[1]);
    const double hx = g.view_x(hero(g).x), hy = g.view_y(hero(g).y);
    g.press(hx, hy);
    g.release(hx, hy - 150);
}

// The block appears right on the hero and has the requested colour, which leaves squeezing as the
// cause of death.
void crush(GameHarness& g) { still_block(g, hero(g).x, hero(g).y, requested_colour()); }

void cut_every_rope(GameHarness&) { hooks_destroy_all(true); }

// Leaves so little on the timer that it runs out within the 120 frames the test waits.
void run_out_of_time(GameHarness& g) {
    hero(g).LIFE_TIMER_START = 1;
    hero(g).LIFE_TIMER = 3;
}

std::vector<std::string> sound_names() {
    std::vector<std::string> names;
    for (const SoundEvent& e : sound_log()) names.push_back(e.name);
    return names;
}

int count_of(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

int losses_reported() {
    int n = 0;
    for (const auto& e : services().analytics_events)
        if (e["action"] == "Reason of Losing") ++n;
    return n;
}

bool achievement_posted(const std::string& id) {
    for (const auto& c : services().game_service_calls)
        if (c["op"] == "post_achievement" && c["id"] == id) return true;
    return false;
}

// Frames from the run's end to the game-over screen.
int frames_to_game_over(GameHarness& g) {
    // Counts from the current frame, so callers must stop at the moment the run ends to get the
    // whole delay. The cap of 200 makes a screen that does not open a failed comparison instead of
    // an endless loop.
    int frames = 0;
    while (control().ending != RunEnding::game_over_shown && frames < 200) {
        g.frame();
        ++frames;
    }
    return frames;
}

}  // namespace

// One way to end a run and what must follow: the reason text, whether the background turns red,
// whether the hero explodes, and the frames from the end to the game-over screen.
struct EndCase {
    const char* name;
    std::function<void(GameHarness&)> bring_about;
    const char* reason;
    bool red;
    bool explodes;
    int game_over_after;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RunEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunEnd, EndsTheRunAndOpensTheGameOverScreenOnTime) {
    const EndCase& c = GetParam();
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    // Remembered before the death, for the ends that must leave the background as it was.
    const eng::Colour shaft = g.room().clear_colour;
    c.bring_about(g);
    ASSERT_TRUE(g.run_until([] { return control().ending == RunEnding::over; }, 120));

    EXPECT_EQ(control().REASON, c.reason);
    EXPECT_EQ(g.room().clear_colour, c.red ? c_red : shaft);
    EXPECT_EQ(g.room().count<o_hook>(), 0);
    // The hero is not destroyed: it is hidden, moved out to x -200 and its body is disabled, so
    // later lookups still find it.
    EXPECT_FALSE(hero(g).visible);
    EXPECT_EQ(hero(g).x, -200);
    EXPECT_FALSE(g.room().world().enabled(hero(g).body));
    EXPECT_EQ(g.room().count<o_eff_explosion>(), c.explodes ? 1 : 0);
    const std::vector<std::string> sounds = sound_names();
    if (c.explodes) {
        // Stops the test before end() - 2 could point ahead of the first element.
        ASSERT_GE(sounds.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
                  (std::vector<std::string>{"sn_dead_1", "sn_dead_0"}));
    } else {
        EXPECT_EQ(count_of(sounds, "sn_dead_0"), 0);
    }
    EXPECT_EQ(losses_reported(), 1);
    // No frame has run since the ending turned to over, so this measures the full delay.
    EXPECT_EQ(frames_to_game_over(g), c.game_over_after);
    EXPECT_EQ(overlay()->MENU, Screen::game_over);
    EXPECT_EQ(g.room().first<o_FAST_MENU_CONTROL>()->MY_REASON, c.reason);
}

// A fall is the odd one out: no red, no explosion, and the screen after 30 frames instead of 90.
INSTANTIATE_TEST_SUITE_P(Reasons, RunEnd,
                         ::testing::Values(EndCase{"wrong_colour", strike_wrong_colour, "Wrong Color!", true,
                                                   true, 90},
                                           EndCase{"smashed", crush, "Smashed", true, true, 90},
                                           EndCase{"times_up", run_out_of_time, "Time's Up", false, true, 90},
                                           EndCase{"fallen", cut_every_rope, "Fallen", false, false, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeroDead, ClearsThePlayAwayAndKeepsTheBestScore) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    still_block(g, 100, hero(g).y - 200, requested_colour());
    still_block(g, 300, hero(g).y - 260, requested_colour());
    g.room().create<o_top_coin>(192, hero(g).y - 320);
    control().SCORE = 3;
    run_state().perks.fast = true;
    overlay()->button_toggle = MenuShown::open;
    hero(g).PULL = true;

    // hero_dead is called without a reason here, and the one set beforehand must reach the
    // analytics label.
    run_controller()->REASON = "Smashed";
    hero_dead();
    g.frame();

    EXPECT_FALSE(hero(g).PULL);
    EXPECT_EQ(overlay()->button_toggle, MenuShown::closed_at_death);
    EXPECT_EQ(g.room().count<o_block_colour>(), 0);
    EXPECT_EQ(g.room().count<o_par_collect>(), 0);
    // One explosion for each of the two blocks, and a mini explosion for the coin.
    EXPECT_EQ(g.room().count<o_eff_explosion_block>(), 2);
    EXPECT_EQ(g.room().count<o_mini_explosion>(), 1);
    EXPECT_EQ(control().SCORE_TOP, 3);
    EXPECT_EQ(SAV_MAP()["TOP_SCORE"], 3);
    EXPECT_EQ(control().ending, RunEnding::over);
    EXPECT_FALSE(run_state().perks.fast);
    const nlohmann::json& last = services().analytics_events.back();
    EXPECT_EQ(last["label"], "Smashed");
}

TEST(HeroDead, ASecondFatalEventInTheSameRunChangesNothing) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    crush(g);
    ASSERT_TRUE(g.run_until([] { return control().ending == RunEnding::over; }, 10));
    const size_t sounds = sound_log().size();
    // Half of the 90 frames pass before the further deaths. If one of them restarted the
    // countdown, more than 45 would be left at the end.
    g.run(45);
    hero_dead("Time's Up", false);
    hero_dead();
    hero_fallen();
    EXPECT_EQ(g.state()["REASON"], "Smashed");
    EXPECT_EQ(sound_log().size(), sounds);
    EXPECT_EQ(losses_reported(), 1);
    EXPECT_EQ(frames_to_game_over(g), 45) << "the first death's countdown runs on";
}

TEST(HeroFallen, PostsTheFallWithoutAWeldOnlyWhenNoHookOfThePlayersWelded) {
    for (const int welded : {0, 1}) {
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        // Set by hand, so the fall can be tried with and without a weld and no hook has to be
        // fired.
        hero(g).WHY_ACH = welded;
        hooks_destroy_all(true);
        ASSERT_TRUE(g.run_until([] { return control().ending == RunEnding::over; }, 200));
        EXPECT_TRUE(hero(g).DEAD);
        EXPECT_EQ(achievement_posted(services().android_ids.other[0]), welded == 0) << "welded " << welded;
    }
}

TEST(HeroDead, DuringTheTutorialLeavesTheBlocksScoreAndAnalyticsAlone) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(0));
    still_block(g, 100, hero(g).y - 200, requested_colour());
    // Counted after the extra block is added, so the later comparison covers that block too.
    const int blocks = g.room().count<o_block_colour>();
    control().SCORE = 3;
    const size_t events = services().analytics_events.size();

    run_controller()->REASON = "Smashed";
    hero_dead();
    // Longer than the 90 frames an ordinary death takes, so a game-over screen would have opened
    // by now.
    g.run(120);

    EXPECT_EQ(g.room().count<o_block_colour>(), blocks);
    EXPECT_EQ(g.room().count<o_eff_explosion_block>(), 0);
    EXPECT_EQ(control().SCORE_TOP, 0);
    EXPECT_EQ(services().analytics_events.size(), events);
    EXPECT_TRUE(services().local_board.best(GameMode::classic).empty()) << "a lesson is no run of the board";
    EXPECT_EQ(control().ending, RunEnding::over)
        << "the lesson's own failure sign follows, not the game-over screen";
    EXPECT_EQ(overlay()->MENU, Screen::none);
}
