/*
 * Tests how the shaft is filled with rows of blocks and pickups, and how the blocks and walls in
 * it then behave. The generator tests move the view top and call on_update themselves, then
 * compare what appeared with the expected chances or positions. The block tests create single
 * blocks, let whole frames run and check tint, drift, turning and climbing. Fixed harness seeds
 * make the random draws repeatable, and setting SCORE or a perk beforehand selects the generator's
 * rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/globals.h"
#include "core/main_control.h"
#include "game_harness.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/generator.h"
#include "play/hero.h"
#include "play/pickups.h"
#include "play/run_state.h"

namespace {

// What the generator put into the rows it filled, by kind name.
std::map<std::string, int> fill_rows(GameHarness& g, int rows) {
    // Drives the generator without running frames, so nothing else in the room moves meanwhile.
    // The generator must not be idle, or each row would count as nothing.
    o_GENERATOR* gen = g.room().first<o_GENERATOR>();
    std::map<std::string, int> made;
    for (int i = 0; i < rows; ++i) {
        // The view top 200 pixels above the next row: exactly one row is due.
        g.room().view.y = gen->LEVEL - 200;
        // New instances are appended, so those from this index on belong to the row just made.
        // This holds because the sweep comes only after they have been counted.
        const size_t before = g.room().instances().size();
        gen->on_update();
        const auto& all = g.room().instances();
        if (all.size() == before) ++made["nothing"];
        for (size_t k = before; k < all.size(); ++k) {
            ++made[all[k]->kind_name()];
            all[k]->destroy();
        }
        // As the runtime does after each phase: thousands of dead rows left in the room would
        // make every later lookup walk them all.
        g.room().sweep();
    }
    return made;
}

int perks_in(const std::map<std::string, int>& made) {
    int n = 0;
    for (const auto& [kind, count] : made)
        if (kind.rfind("o_perk_", 0) == 0) n += count;
    return n;
}

// Uses find because the map is const, and a kind that was not made counts as 0.
int count_of(const std::map<std::string, int>& made, const std::string& kind) {
    auto it = made.find(kind);
    return it == made.end() ? 0 : it->second;
}

}  // namespace

// Bands of about four standard deviations around 70 % blocks, then 85 % of the rest pickups,
// half of those perks (six kinds alike) in Classic and none in Time.
TEST(Generator, RowChancesInClassicAndTimeOnceAPointIsScored) {
    // For 6000 rows this expects 4200 blocks and 270 empty rows. Classic splits the remaining 1530
    // into 765 coins and 765 perks, about 127 of each kind, while in Time all 1530 are coins.
    constexpr int rows = 6000;
    struct Case {
        bool time_mode;
        double perk_share;
    };
    for (const Case c : {Case{false, 0.3 * 0.85 * 0.5}, Case{true, 0}}) {
        SCOPED_TRACE(c.time_mode ? "Time" : "Classic");
        GameHarness g(11);
        ASSERT_TRUE(g.enter_play(c.time_mode));
        // Pickups appear only once a point is scored, so the score is set before any row is
        // filled.
        run_controller()->SCORE = 1;
        const auto made = fill_rows(g, rows);
        const double coin_share = 0.3 * 0.85 - c.perk_share;
        EXPECT_NEAR(count_of(made, "o_block_colour"), rows * 0.7, 140);
        EXPECT_NEAR(count_of(made, "o_top_coin"), rows * coin_share, 130);
        EXPECT_NEAR(count_of(made, "nothing"), rows * 0.3 * 0.15, 70);
        EXPECT_NEAR(perks_in(made), rows * c.perk_share, 100);
        if (c.time_mode) continue;
        for (const char* kind : {"o_perk_colourless", "o_perk_extra", "o_perk_fast", "o_perk_jump",
                                 "o_perk_minus", "o_perk_colourdance"})
            EXPECT_NEAR(count_of(made, kind), rows * c.perk_share / 6, 45) << kind;
    }
}

TEST(Generator, BeforeTheFirstPointARowHoldsABlockOrNothing) {
    GameHarness g(12);
    ASSERT_TRUE(g.enter_play());
    ASSERT_EQ(run_controller()->SCORE, 0);
    const int rows = 3000;
    const auto made = fill_rows(g, rows);
    // The two counts add up to the number of rows only if no pickup was made and no row held two
    // blocks.
    EXPECT_EQ(count_of(made, "o_block_colour") + count_of(made, "nothing"), rows);
    EXPECT_NEAR(count_of(made, "o_block_colour"), rows * 0.7, 110);
}

TEST(Generator, RowsStayInsideTheShaftAndOnTheRowLine) {
    GameHarness g(13);
    ASSERT_TRUE(g.enter_play());
    run_controller()->SCORE = 1;
    o_GENERATOR* gen = g.room().first<o_GENERATOR>();
    // Start outside any possible position, so the first instance replaces both.
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 2000; ++i) {
        g.room().view.y = gen->LEVEL - 200;
        const size_t before = g.room().instances().size();
        gen->on_update();
        const auto& all = g.room().instances();
        for (size_t k = before; k < all.size(); ++k) {
            // LEVEL is read after the update, which has already moved it to the row just filled.
            EXPECT_EQ(all[k]->y, gen->LEVEL);
            EXPECT_EQ(all[k]->x, static_cast<int>(all[k]->x));
            lo = std::min(lo, all[k]->x);
            hi = std::max(hi, all[k]->x);
            all[k]->destroy();
        }
        g.room().sweep();
    }
    // Both ends must really be reached: over 2000 rows the draw has to produce the smallest and
    // the largest of the 255 whole positions from 65 to 319.
    EXPECT_EQ(lo, 65);
    EXPECT_EQ(hi, 319);
}

TEST(Generator, FillsOneRowAFrameUpToTheViewTopAndLeavesJumpRowsEmpty) {
    GameHarness g(14);
    ASSERT_TRUE(g.enter_play());
    o_GENERATOR* gen = g.room().first<o_GENERATOR>();
    g.room().destroy_all<o_block_colour>();
    const double start = gen->LEVEL;
    g.room().view.y = start - 1000;  // lvl is then the nearest multiple of 64
    // From a start of 768 the view top is -232, or -3.625 steps of 64, which rounds to -4 and
    // gives -256.
    const double lvl = std::round((start - 1000) / 64) * 64;

    run_state().perks.jump = true;
    gen->on_update();
    // The level rises even though the row is skipped, so the rows passed in a jump are not filled
    // in afterwards.
    EXPECT_EQ(gen->LEVEL, start - 128) << "one row per frame, however far the view went";
    EXPECT_EQ(g.room().count<o_block_colour>(), 0) << "a row passed in the jump stays empty";
    run_state().perks.jump = false;

    // Starts at 1 for the update made during the jump. The limit of 100 ends the loop if the level
    // stops rising.
    int calls = 1;
    while (gen->LEVEL > lvl && calls < 100) gen->on_update(), ++calls;
    EXPECT_LE(gen->LEVEL, lvl);
    // Rows are 128 apart, so the last step may pass the target, but by less than one row.
    EXPECT_GT(gen->LEVEL, lvl - 128);
    const double settled = gen->LEVEL;
    gen->on_update();
    EXPECT_EQ(gen->LEVEL, settled) << "nothing more until the view top rises past the row";
}

TEST(Generator, IdleInTheMenuAndForTheWholeTutorial) {
    GameHarness g(15);
    g.run(40);
    ASSERT_EQ(g.state()["room"], "r_menu_just");
    ASSERT_TRUE(truth(G.TUTORIAL));
    o_GENERATOR* gen = g.room().first<o_GENERATOR>();
    const double start = gen->LEVEL;
    EXPECT_EQ(start, 768) << "half a view above the room's bottom";
    EXPECT_EQ(g.room().count<o_block_colour>(), 0);

    // Out of menu mode the tutorial's generator still never fills a row.
    run_state().at_menu = false;
    // Rows would be due with the view this far up, so only the tutorial can keep the generator
    // idle.
    g.room().view.y = start - 2000;
    for (int i = 0; i < 20; ++i) gen->on_update();
    EXPECT_EQ(gen->LEVEL, start);
    EXPECT_EQ(g.room().count<o_block_colour>(), 0);
}

TEST(Blocks, TintsByModeAndColourlessState) {
    struct Case {
        const char* name;
        bool time_mode, colourless;
    };
    for (const Case c : {Case{"Classic", false, false}, Case{"Classic colourless", false, true},
                         Case{"Time", true, false}}) {
        SCOPED_TRACE(c.name);
        GameHarness g(17);
        ASSERT_TRUE(g.enter_play(c.time_mode));
        // Has to come before the blocks are created, because the tint is read straight after
        // creation.
        if (c.colourless) colourless_set();
        const o_colour_request* holder = colour_holder();
        std::map<int, int> seen;
        for (int i = 0; i < 400; ++i) {
            auto* b = g.room().create<o_block_colour>(192, 0);
            const auto* at = std::find(holder->colour.begin(), holder->colour.end(), b->image_blend);
            // Neutral blocks are counted under -1, others under their palette index. A tint found
            // nowhere gives the index past the end, and that extra key breaks the size check
            // below.
            ++seen[b->image_blend == colour_n ? -1 : static_cast<int>(at - holder->colour.begin())];
            b->destroy();
        }
        if (c.time_mode || c.colourless) {
            EXPECT_EQ(seen[-1], 400);
        } else {
            EXPECT_EQ(seen.size(), 4u);
            // Each entry is expected about 100 times in 400, with a standard deviation near 9, so
            // 60 leaves ample room.
            for (int k = 0; k < 4; ++k) EXPECT_GT(seen[k], 60) << "palette entry " << k;
        }
    }
}

TEST(Blocks, BounceAtTheShaftEdgesWithAFreshSpeed) {
    struct Case {
        // Where the block starts, its drift, the edge it should be put back on, and the direction
        // it must have afterwards.
        double start_x, h, edge;
        int sign_after;
    };
    GameHarness g(18);
    ASSERT_TRUE(g.enter_play());
    const double y = g.room().first<o_hero>()->y - 300;
    // Each side is tried from beyond the edge and from exactly on it, with the drift pointing
    // outwards.
    for (const Case c :
         {Case{30, -1, 39, 1}, Case{39, -0.7, 39, 1}, Case{350, 1, 345, -1}, Case{345, 1.1, 345, -1}}) {
        SCOPED_TRACE(c.start_x);
        // The id is kept and the block looked up again after the frame, so a block that has gone
        // shows up as a failed check instead of a stale pointer.
        const eng::Id id = g.room().create<o_block_colour>(c.start_x, y)->id;
        g.room().find<o_block_colour>(id)->h = c.h;
        g.frame();
        const o_block_colour* b = g.room().find<o_block_colour>(id);
        ASSERT_TRUE(b);
        // The product is positive only if the new drift has the expected direction, so one check
        // serves both sides.
        EXPECT_GT(c.sign_after * b->h, 0);
        EXPECT_GE(std::abs(b->h), 0.5);
        EXPECT_LT(std::abs(b->h), 1.2);
        // Put back on the edge, then one frame of the new drift.
        EXPECT_NEAR(b->x, c.edge + b->h, 1e-3);
        EXPECT_EQ(b->y, y);
        g.room().find(id)->destroy();
    }
}

TEST(Blocks, DriftStaysBetweenTheEdgesAndLevelAndTurnsToFaceItsWay) {
    GameHarness g(19);
    ASSERT_TRUE(g.enter_play());
    g.room().destroy_all<o_block_colour>();
    const double y0 = g.room().first<o_hero>()->y - 350;
    struct Tracked {
        eng::Id id;
        double y, h;
        int since_turn;
    };
    std::vector<Tracked> tracked;
    for (int i = 0; i < 6; ++i) {
        // Each block gets a level of its own, 70 above the one before, which keeps them out of
        // each other's way.
        const o_block_colour* b = g.room().create<o_block_colour>(60 + 50 * i, y0 - 70 * i);
        tracked.push_back({b->id, b->y, b->h, 0});
    }
    int turns = 0;
    for (int f = 0; f < 1200; ++f) {
        g.frame();
        for (Tracked& t : tracked) {
            const o_block_colour* b = g.room().find<o_block_colour>(t.id);
            ASSERT_TRUE(b);
            // A drift is below 1.2 a frame, so a block can pass the edge by no more than that
            // before it is put back.
            EXPECT_GE(b->x, block_bounce_left - 1.2);
            EXPECT_LE(b->x, block_bounce_right + 1.2);
            EXPECT_EQ(b->y, t.y);
            ++t.since_turn;
            // A turn shows as a change of sign against the drift stored in the previous frame.
            if ((b->h > 0) != (t.h > 0)) ++turns, t.since_turn = 0;
            t.h = b->h;
        }
    }
    EXPECT_GT(turns, 6);
    // Some frames after its last turn a block faces the way it drifts.
    for (const Tracked& t : tracked) {
        // A block that turned recently may still be rotating, so its angle is not checked.
        if (t.since_turn < 30) continue;
        EXPECT_NEAR(g.room().find<o_block_colour>(t.id)->angle, t.h > 0 ? 0 : 180, 1);
    }
    // A clamped block keeps the angle its hook gave it.
    o_block_colour* held = g.room().find<o_block_colour>(tracked[0].id);
    held->clamped = true;
    held->angle = 77;
    g.run(30);
    EXPECT_EQ(held->angle, 77);
}

// The hero is flung at a block and a rope ties the hero to another: neither block gives.
TEST(Blocks, NeitherTheHeroNorARopeMovesABlockOffItsDrift) {
    GameHarness g(20);
    ASSERT_TRUE(g.enter_play());
    g.room().destroy_all<o_block_colour>();
    o_hero* hero = g.room().first<o_hero>();
    eng::PhysicsWorld& world = g.room().world();

    o_block_colour* still = g.room().create<o_block_colour>(hero->x + 70, hero->y);
    // One block is held by its still flag and the other keeps a steady drift, so both kinds are
    // put under force.
    still->still = true;
    o_block_colour* tied = g.room().create<o_block_colour>(hero->x, hero->y - 200);
    tied->h = 0.6;
    const eng::Id still_id = still->id, tied_id = tied->id;
    const double still_x = still->x, still_y = still->y, tied_x = tied->x, tied_y = tied->y;
    world.rope(hero->body, tied->body, 2, 1);

    for (int f = 1; f <= 40; ++f) {
        // Set again before every frame, since a collision would otherwise use up the hero's speed.
        world.set_velocity(hero->body, {1500, 0});
        g.frame();
        still = g.room().find<o_block_colour>(still_id);
        tied = g.room().find<o_block_colour>(tied_id);
        ASSERT_TRUE(still && tied) << "frame " << f;
        // Box2D keeps positions in single precision: a touch may round them, never move them.
        EXPECT_NEAR(still->x, still_x, 1e-3);
        EXPECT_NEAR(still->y, still_y, 1e-3);
        // Only the drift may add up: after 40 frames the tied block is 24 to the right of its
        // start.
        EXPECT_NEAR(tied->x, tied_x + 0.6 * f, 1e-3);
        EXPECT_EQ(tied->y, tied_y);
    }
    EXPECT_EQ(g.state()["REASON"], "") << "a touch is not a squeeze";
}

TEST(Blocks, AWallSegmentFarBehindTheViewClimbsByTheColumnHeight) {
    struct Case {
        double below_view_bottom;
        double climb;
    };
    // The two distances lie on either side of the limit: a segment 600 below the view climbs one
    // column height, one 400 below stays.
    for (const Case c : {Case{600, wall_column_height}, Case{400, 0}}) {
        SCOPED_TRACE(c.below_view_bottom);
        GameHarness g(21);
        ASSERT_TRUE(g.enter_play());
        o_block* wall = g.room().first<o_block>();
        const eng::ViewRect& v = g.room().view;
        const double y = v.y + v.h + c.below_view_bottom;
        wall->move_to(wall->x, y);
        // Eleven frames are sure to include one of the checks.
        g.run(11);  // the check runs every 10 frames
        EXPECT_NEAR(wall->y, y - c.climb, 0.01);
    }
}

TEST(Blocks, AMovingBlockTurnsBackWhereItMeetsASolidBlock) {
    GameHarness g(22);
    ASSERT_TRUE(g.enter_play());
    g.room().destroy_all<o_block_colour>();
    const double y = g.room().first<o_hero>()->y - 300;
    auto* solid = g.room().create<o_block_colour>(250, y);
    solid->still = true;
    auto* mover = g.room().create<o_temp_block>(150, y);
    EXPECT_GE(mover->h, 0.4);
    EXPECT_LT(mover->h, 1);
    // Saved because the meeting below reverses the drift.
    const double h = mover->h;
    // Free: it goes its way; run it into the solid block and it comes back.
    g.frame();
    EXPECT_NEAR(mover->x, 150 + h, 1e-3);
    EXPECT_EQ(mover->y, y);
    // Puts the mover at 190, close enough to meet the solid block on its next step to the right.
    mover->move_to(250 - 60, y);
    g.frame();
    // The speed is kept and only its sign changes, unlike at the shaft edges, where a new speed is
    // drawn.
    EXPECT_EQ(mover->h, -h);
    // The step back is already taken in the frame of the meeting: a drift of 0.5 would end at
    // 189.5.
    EXPECT_NEAR(mover->x, 190 - h, 1e-3);
}
