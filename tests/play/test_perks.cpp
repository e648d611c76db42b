/*
 * Checks the perks a hero collects: how each starts, what it changes in the blocks, ropes and
 * requested colour, and how it is undone on expiry, on interruption or at the run's end. One perk
 * runs at a time, held as an icon and a frame countdown in the run controller, with its effect
 * flags in run_state().perks. Tests collect a pickup directly, then either run real frames or
 * shorten PERK_TIMER to reach the expiry. Blocks are tracked by id because a perk may destroy
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/main_control.h"
#include "game_harness.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "play/run_state.h"
#include "presentation/effects.h"
#include "save/save_store.h"

namespace {

// Collects a pickup placed well away from the hero, as the hero's touch would.
template <class Pickup>
void pick(GameHarness& g) {
    const o_hero* hero = g.room().first<o_hero>();
    // Calling collect directly needs no overlap and no frame, so a perk's start can be checked at
    // once with its full countdown.
    collect(*g.room().create<Pickup>(60, hero->y - 200));
}

// A drifting block in the view, away from the hero.
eng::Id view_block(GameHarness& g) {
    const o_hero* hero = g.room().first<o_hero>();
    return g.room().create<o_block_colour>(280, hero->y - 260)->id;
}

// Looks the block up afresh at each use, so one destroyed in the meantime shows as null instead of
// a stale pointer.
o_block_colour* block(GameHarness& g, eng::Id id) { return g.room().find<o_block_colour>(id); }

int sounds_named(GameHarness& g, const std::string& name) {
    int n = 0;
    const nlohmann::json state = g.state();
    for (const auto& s : state["sounds"])
        if (s["name"] == name) ++n;
    return n;
}

// The rope bonus is a signed count, so its neutral value is 0 rather than false.
bool no_perk_flags() {
    return !run_state().perks.fast && run_state().perks.extra_ropes == 0 && !run_state().perks.colourless &&
           !run_state().perks.jump && !run_state().perks.colour_dance;
}

using Check = std::function<void(GameHarness&, eng::Id block_before)>;

}  // namespace

TEST(Perks, EachPickupStartsItsPerkAndItsExpiryRestores) {
    struct Row {
        const char* icon;
        void (*pick)(GameHarness&);
        int duration;
        // Both receive the id of a block that was in the room before the pickup. An empty expired
        // is allowed just for the jump, whose row is skipped before the call.
        Check started, expired;
    };
    // Durations are in frames, 60 to a second, so 3600 is a minute. The usual rope limit is 4,
    // which the extra perk raises to 5 and the minus perk lowers to 3.
    const std::vector<Row> rows = {
        {"s_perk_extra", pick<o_perk_extra>, 3600,
         [](GameHarness&, eng::Id) {
             EXPECT_EQ(run_state().perks.extra_ropes, 1);
             EXPECT_EQ(rope_limit(), 5);
         },
         [](GameHarness&, eng::Id) { EXPECT_EQ(rope_limit(), 4); }},
        {"s_perk_minus", pick<o_perk_minus>, 1800,
         [](GameHarness&, eng::Id) {
             EXPECT_EQ(run_state().perks.extra_ropes, -1);
             EXPECT_EQ(rope_limit(), 3);
         },
         [](GameHarness&, eng::Id) { EXPECT_EQ(rope_limit(), 4); }},
        {"s_perk_colourless", pick<o_perk_colourless>, 1800,
         [](GameHarness& g, eng::Id b) {
             EXPECT_TRUE(run_state().perks.colourless);
             EXPECT_EQ(block(g, b)->image_blend, colour_n);
             EXPECT_EQ(requested_colour(), colour_n);
         },
         [](GameHarness& g, eng::Id b) {
             EXPECT_NE(block(g, b)->image_blend, colour_n);
             EXPECT_NE(requested_colour(), colour_n);
         }},
        {"s_perk_fast", pick<o_perk_fast>, 900,
         [](GameHarness& g, eng::Id b) {
             EXPECT_TRUE(run_state().perks.fast);
             EXPECT_EQ(sounds_named(g, "sn_perk_fast"), 1);
             EXPECT_EQ(block(g, b)->extra_h, 3);
         },
         [](GameHarness& g, eng::Id b) { EXPECT_EQ(block(g, b)->extra_h, 1); }},
        {"s_perk_jump", pick<o_perk_jump>, 60,
         [](GameHarness&, eng::Id) { EXPECT_TRUE(run_state().perks.jump); }, nullptr},
        {"s_perk_colourdance", pick<o_perk_colourdance>, 900,
         [](GameHarness&, eng::Id) {
             EXPECT_TRUE(run_state().perks.colour_dance);
             EXPECT_FALSE(run_controller()->dance_waits);
         },
         [](GameHarness& g, eng::Id) { EXPECT_LT(g.room().first<o_hero>()->scale_timer, 1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.icon);
        // A new game for each row keeps sounds and perk flags of one row out of the counts of the
        // next.
        GameHarness g(30);
        ASSERT_TRUE(g.enter_play());
        const eng::Id before = view_block(g);
        const int bursts = g.room().count<o_mini_explosion>();

        row.pick(g);
        EXPECT_EQ(g.state()["PERK_SPRITE"], row.icon);
        EXPECT_EQ(g.state()["PERK_TIMER"], row.duration);
        EXPECT_EQ(sounds_named(g, "sn_perk"), 1);
        EXPECT_EQ(g.room().count<o_mini_explosion>(), bursts + 1);
        EXPECT_EQ(g.room().count<o_par_collect>(), 0);
        row.started(g, before);

        // Skip most of the wait; the countdown's last two frames are the real ones.
        run_controller()->PERK_TIMER = 2;
        // The first frame takes the timer from 2 to 1 and the perk still shows; the second takes
        // it to 0 and ends the perk.
        g.frame();
        EXPECT_EQ(g.state()["PERK_SPRITE"], row.icon);
        g.frame();
        EXPECT_EQ(g.state()["PERK_SPRITE"], -1);
        EXPECT_TRUE(no_perk_flags());
        // Must come before the lookups below: the block is gone, and calling the empty expired
        // would throw.
        if (row.icon == std::string("s_perk_jump")) continue;  // the jump took the block
        ASSERT_TRUE(block(g, before));
        row.expired(g, before);
    }
}

// Another perk, or the run's end, first ends the running one with its own clean-up.
TEST(Perks, AnInterruptedPerkCleansUpBeforeTheNextStarts) {
    struct Row {
        const char* name;
        void (*first)(GameHarness&);
        void (*then)(GameHarness&);  // nullptr: the run ends
        const char* icon_after;
        Check after;
    };
    // A named null for the function pointer column, so a row reads as the run ending.
    const auto run_ends = nullptr;
    const std::vector<Row> rows = {
        {"colourless, then extra", pick<o_perk_colourless>, pick<o_perk_extra>, "s_perk_extra",
         [](GameHarness& g, eng::Id b) {
             EXPECT_FALSE(run_state().perks.colourless);
             EXPECT_NE(block(g, b)->image_blend, colour_n);
             EXPECT_EQ(run_state().perks.extra_ropes, 1);
         }},
        {"minus, then extra", pick<o_perk_minus>, pick<o_perk_extra>, "s_perk_extra",
         [](GameHarness&, eng::Id) { EXPECT_EQ(rope_limit(), 5); }},
        {"fast, then minus", pick<o_perk_fast>, pick<o_perk_minus>, "s_perk_minus",
         [](GameHarness& g, eng::Id b) {
             EXPECT_FALSE(run_state().perks.fast);
             EXPECT_EQ(block(g, b)->extra_h, 1);
         }},
        {"fast, then fast again", pick<o_perk_fast>, pick<o_perk_fast>, "s_perk_fast",
         [](GameHarness& g, eng::Id b) {
             // The row has run 100 frames by the second pickup, so 900 here means the countdown
             // restarted instead of going on from 800. The factor stays 3 and does not build up.
             EXPECT_EQ(g.state()["PERK_TIMER"], 900);
             EXPECT_EQ(block(g, b)->extra_h, 3);
         }},
        {"colour dance, then fast", pick<o_perk_colourdance>, pick<o_perk_fast>, "s_perk_fast",
         [](GameHarness&, eng::Id) {
             EXPECT_FALSE(run_state().perks.colour_dance);
             EXPECT_NE(requested_colour(), c_red) << "a new colour was requested";
         }},
        {"fast, then the run ends", pick<o_perk_fast>, run_ends, nullptr,
         [](GameHarness& g, eng::Id b) { EXPECT_EQ(block(g, b)->extra_h, 1); }},
        {"colourless, then the run ends", pick<o_perk_colourless>, run_ends, nullptr,
         [](GameHarness& g, eng::Id b) {
             EXPECT_FALSE(run_state().perks.colourless);
             EXPECT_NE(block(g, b)->image_blend, colour_n);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameHarness g(31);
        ASSERT_TRUE(g.enter_play());
        const eng::Id before = view_block(g);
        row.first(g);
        // Lets the first perk settle in and count down, yet stays well inside the shortest
        // duration used here, 900 frames, so it is still active when interrupted.
        g.run(100);
        ASSERT_TRUE(block(g, before));
        // Nothing else would ask for red: the dance's interruption must replace it.
        colour_holder()->request_colour = c_red;
        if (row.then) {
            row.then(g);
            EXPECT_EQ(g.state()["PERK_SPRITE"], row.icon_after);
        } else {
            // Stands in for the run's end by calling its perk clean-up directly, without a death.
            perks_fatal_reset();
            EXPECT_EQ(g.state()["PERK_SPRITE"], -1);
            EXPECT_TRUE(no_perk_flags());
        }
        row.after(g, before);
    }
}

TEST(Perks, BlocksDriftThreeTimesAsFastIfPresentAndTwiceIfBornInTheFastPerk) {
    GameHarness g(32);
    ASSERT_TRUE(g.enter_play());
    const eng::Id old_id = view_block(g);
    pick<o_perk_fast>(g);
    const o_hero* hero = g.room().first<o_hero>();
    // Created after the pickup, unlike the block above, which was present when the perk began;
    // that order is the whole difference between the two.
    const eng::Id new_id = g.room().create<o_block_colour>(120, hero->y - 330)->id;
    block(g, old_id)->h = 0.8;
    block(g, new_id)->h = -0.6;

    // How far each block drifts in the next frame.
    auto drift = [&] {
        const double old_x = block(g, old_id)->x, new_x = block(g, new_id)->x;
        g.frame();
        return std::pair{block(g, old_id)->x - old_x, block(g, new_id)->x - new_x};
    };
    // At factor 3 a drift of 0.8 moves 2.4 pixels a frame, and at factor 2 a drift of -0.6 moves
    // -1.2.
    auto [old_dx, new_dx] = drift();
    EXPECT_NEAR(old_dx, 3 * 0.8, 1e-3);
    EXPECT_NEAR(new_dx, 2 * -0.6, 1e-3);

    // The perk ends within the next frame, so the drift is measured in the frame after it, when
    // both blocks are back to a factor of 1.
    run_controller()->PERK_TIMER = 1;
    g.frame();
    ASSERT_EQ(g.state()["PERK_SPRITE"], -1);
    std::tie(old_dx, new_dx) = drift();
    EXPECT_NEAR(old_dx, 0.8, 1e-3);
    EXPECT_NEAR(new_dx, -0.6, 1e-3);
}

TEST(Perks, ACoinCountsAndIsSavedButNeverEndsAPerk) {
    GameHarness g(33);
    ASSERT_TRUE(g.enter_play());
    const int coins = g.state()["COINS"];
    pick<o_perk_fast>(g);
    g.run(10);
    // Read after the ten frames. No frame runs before the comparison below, so the coin must leave
    // the timer exactly as it was.
    const double timer = g.state()["PERK_TIMER"];
    pick<o_top_coin>(g);
    EXPECT_EQ(g.state()["COINS"], coins + 1);
    EXPECT_EQ(SAV_MAP()["COINS"], coins + 1);
    EXPECT_EQ(g.state()["hero"]["COIN_ACH"], 1);
    EXPECT_EQ(sounds_named(g, "sn_coin"), 1);
    EXPECT_EQ(sounds_named(g, "sn_perk"), 1);
    EXPECT_EQ(g.state()["PERK_SPRITE"], "s_perk_fast");
    EXPECT_EQ(g.state()["PERK_TIMER"], timer);
    EXPECT_TRUE(run_state().perks.fast);
}

TEST(Perks, TheHeroTakesOnePickupAFrame) {
    GameHarness g(34);
    ASSERT_TRUE(g.enter_play());
    const int coins = g.state()["COINS"];
    const o_hero* hero = g.room().first<o_hero>();
    // Both coins overlap the hero at once, 0 and 4 pixels from its centre, so just the limit of
    // one a frame can keep the second for the next frame.
    g.room().create<o_top_coin>(hero->x, hero->y);
    g.room().create<o_top_coin>(hero->x + 4, hero->y);
    g.frame();
    EXPECT_EQ(g.state()["COINS"], coins + 1);
    g.frame();
    EXPECT_EQ(g.state()["COINS"], coins + 2);
    EXPECT_EQ(g.room().count<o_par_collect>(), 0);
}

TEST(Perks, TheColourDanceRecoloursEveryNinetyOneFramesFromItsFirstFrame) {
    GameHarness g(35);
    ASSERT_TRUE(g.enter_play());
    for (int i = 0; i < 3; ++i) view_block(g);
    pick<o_perk_colourdance>(g);
    // Offsets are counted from the frame current at the pickup. The recolouring in the frame run
    // next is logged under that same number, which makes its offset 0.
    const long picked_at = g.runtime().frame();
    g.frame();
    ASSERT_EQ(sounds_named(g, "sn_colour_dance"), 1);
    g.room().each<o_block_colour>([](o_block_colour& b) {
        EXPECT_LT(b.scale_timer, 1) << "each recoloured block pops";
        EXPECT_NE(b.image_blend, colour_n);
        EXPECT_NE(b.image_blend, eng::c_white);
    });
    g.run(300);
    std::vector<long> at;
    const nlohmann::json state = g.state();
    for (const auto& s : state["sounds"])
        if (s["name"] == "sn_colour_dance") at.push_back(s["frame"].get<long>() - picked_at);
    // In all 301 frames run, offsets 0 to 300, which hold three gaps of 91. The next recolouring
    // would be at 364.
    EXPECT_EQ(at, (std::vector<long>{0, 91, 182, 273}));
}

// A hook in flight carries the old request: the dance must not change colours under it.
TEST(Perks, TheColourDanceWaitsForAHookInFlight) {
    GameHarness g(36);
    ASSERT_TRUE(g.enter_play());
    // A strike would weld the hook or end the run, and the wait could not be seen through to the
    // time-out.
    g.room().destroy_all<o_block_colour>();  // nothing for the hook to strike
    view_block(g);
    const o_hero* hero = g.room().first<o_hero>();
    // A hook hanging in the open, touching nothing: it flies until it times out.
    const eng::Id hook = g.room().create<o_hook>(hero->x, hero->y - 120)->id;
    ASSERT_TRUE(hook_in_flight());
    pick<o_perk_colourdance>(g);
    EXPECT_TRUE(run_controller()->dance_waits);
    // The limit of 120 keeps the loop finite should the hook never go; the assertion after it
    // tells that apart from a normal end.
    for (int f = 0; f < 120 && g.room().alive(hook); ++f) {
        EXPECT_EQ(sounds_named(g, "sn_colour_dance"), 0) << "frame " << f;
        g.frame();
    }
    ASSERT_FALSE(g.room().alive(hook));
    g.frame();
    EXPECT_EQ(sounds_named(g, "sn_colour_dance"), 1) << "the dance starts once the hook is gone";
    EXPECT_FALSE(run_controller()->dance_waits);

    // Its expiry with a hook in flight leaves the request and the hero's size alone.
    g.room().create<o_hook>(hero->x, hero->y - 120);
    const eng::Colour request = requested_colour();
    run_controller()->PERK_TIMER = 1;
    g.frame();
    ASSERT_EQ(g.state()["PERK_SPRITE"], -1);
    EXPECT_EQ(requested_colour(), request);
    // A timer of 1 means the hero did not pop, whereas an expiry with no hook in flight leaves it
    // below 1.
    EXPECT_EQ(g.room().first<o_hero>()->scale_timer, 1);
}

TEST(Perks, TheJumpClearsTheViewAndEndsOnTwoWallRopes) {
    GameHarness g(37);
    ASSERT_TRUE(g.enter_play());
    ASSERT_EQ(lines_number(), 2);
    o_hero* hero = g.room().first<o_hero>();
    // The id outlives the frames of the jump; the hero is looked up again by it before its
    // position is read.
    const eng::Id hero_id = hero->id;
    const double start_y = hero->y;
    for (int i = 0; i < 3; ++i) view_block(g);
    g.room().create<o_top_coin>(300, start_y - 300);
    g.room().create<o_perk_extra>(100, start_y - 300);

    pick<o_perk_jump>(g);
    EXPECT_EQ(sounds_named(g, "sn_perk_jump"), 1);
    EXPECT_EQ(g.room().count<o_hook>(), 0);
    EXPECT_EQ(g.room().count<o_block_colour>(), 0);
    EXPECT_EQ(g.room().count<o_par_collect>(), 0);
    EXPECT_EQ(requested_colour(), eng::c_white);
    // Upwards is negative y: 20 pixels a frame at 60 frames a second is 1200 pixels a second.
    EXPECT_NEAR(g.room().world().velocity(hero->body).y, -20 * 60, 0.01);

    // Runs 59 of the perk's 60 frames; the single frame after the loop is the one that ends it.
    for (int f = 1; f < 60; ++f) {
        g.frame();
        ASSERT_TRUE(run_state().perks.jump) << "frame " << f;
        EXPECT_EQ(g.room().count<o_block_colour>(), 0) << "frame " << f;
        EXPECT_EQ(g.room().count<o_par_collect>(), 0) << "frame " << f;
    }
    hero = g.room().find<o_hero>(hero_id);
    ASSERT_TRUE(hero);
    // 59 frames at 20 pixels would climb 1180, so 900 leaves room for some loss on the way.
    EXPECT_LT(hero->y, start_y - 900);

    g.frame();
    EXPECT_FALSE(run_state().perks.jump);
    EXPECT_EQ(g.state()["PERK_SPRITE"], -1);
    EXPECT_EQ(g.room().count<o_hook>(), 2);
    const eng::ViewRect& v = g.room().view;
    // A y smaller than the view's top edge lies above it, so new blocks may wait there out of
    // sight.
    g.room().each<o_block_colour>([&](o_block_colour& b) { EXPECT_LT(b.y, v.y) << "no block in view"; });

    ASSERT_TRUE(g.run_until([] { return lines_number() == 2; }, 30)) << "both ropes registered";
    std::vector<double> welded_x;
    g.room().each<o_hook>([&](o_hook& h) {
        if (h.welded()) welded_x.push_back(h.x);
    });
    ASSERT_EQ(welded_x.size(), 2u);
    // Taking the smaller and the larger x makes the check independent of the order in which the
    // hooks are visited.
    EXPECT_NEAR(std::min(welded_x[0], welded_x[1]), 0, 16);
    EXPECT_NEAR(std::max(welded_x[0], welded_x[1]), 384, 16);
    // A further second of play shows that the new ropes hold, as a fall or a strike would have set
    // a reason.
    g.run(60);
    EXPECT_EQ(g.state()["REASON"], "") << "the hero hangs between the walls";
}
