/*
 * Checks which colour the game asks for next, and how blocks, hooks and ropes are tinted when the
 * colourless state comes and goes. The tests arrange blocks in a harness room, then either call
 * colour_request_change directly or fire hooks with simulated drags, and read the outcome through
 * requested_colour. The request, the perks and the rope colours are reached through global
 * accessors, so each test starts with a GameHarness of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/globals.h"
#include "core/main_control.h"
#include "core/process.h"
#include "game_harness.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "play/run_state.h"

namespace {

constexpr eng::Colour orange{221, 160, 69}, green{149, 212, 77};

// Overwrites the tint the block was created with, so the caller decides what the draw can find.
// The room owns the block, and the reference is good only until the block is destroyed.
o_block_colour& place_block(GameHarness& g, double x, double y, eng::Colour tint) {
    auto* b = g.room().create<o_block_colour>(x, y);
    b->image_blend = tint;
    return *b;
}

// Gives a colour an integer usable as a map key: orange becomes 221 * 65536 + 160 * 256 + 69 =
// 14524485. Channels up to 255 cannot overlap.
int rgb_key(eng::Colour c) { return c.r << 16 | c.g << 8 | c.b; }

// How often each colour came out of this many requests, by rgb_key.
std::map<int, int> draw_requests(int draws) {
    std::map<int, int> seen;
    for (int i = 0; i < draws; ++i) {
        colour_request_change();
        ++seen[rgb_key(requested_colour())];
    }
    return seen;
}

// Drags from the hero to a room point and lets go; true once the hook has welded.
bool fire_at(GameHarness& g, double x, double y) {
    const o_hero& hero = *g.room().first<o_hero>();
    // Taken before the press, because a weld is recognised by the count having risen since.
    const int before = lines_number();
    const double hx = g.view_x(hero.x), hy = g.view_y(hero.y);
    g.press(hx, hy);
    g.move((hx + g.view_x(x)) / 2, (hy + g.view_y(y)) / 2);
    g.release(g.view_x(x), g.view_y(y));
    // The wait ends on a change in either direction once no hook is flying. A lost rope therefore
    // stops it early, and the second comparison turns that into false, as it does when 60 frames
    // pass without a change.
    return g.run_until([&] { return !hook_in_flight() && lines_number() != before; }, 60) &&
           lines_number() > before;
}

enum class Colourless { time_mode, perk };

}  // namespace

// In the colourless state the walls and blocks are neutral, so the request must be neutral
// too, or the next hook dies on a wall with "Wrong Color!".
class ColourlessWelds : public ::testing::TestWithParam<std::tuple<Colourless, int>> {};

TEST_P(ColourlessWelds, HooksKeepWeldingToWallsAndBlocks) {
    const auto [how, seed] = GetParam();
    GameHarness g(seed);
    ASSERT_TRUE(g.enter_empty_play());
    if (how == Colourless::time_mode) {
        mode_game_change();
    } else {
        const o_hero& hero = *g.room().first<o_hero>();
        // The perk is collected by a direct call, so the test does not depend on the hero touching
        // it.
        collect(*g.room().create<o_perk_colourless>(hero.x, hero.y));
    }
    ASSERT_TRUE(run_state().perks.colourless);
    const o_control* control = run_controller();
    for (int shot = 0; shot < 4; ++shot) {
        const o_hero& hero = *g.room().first<o_hero>();
        // At the limit a rope has to go first, since fire_at succeeds only if the number of lines
        // grows. The recount must come before fire_at reads that number.
        if (lines_number() == rope_limit()) {
            g.room().first<o_hook>()->destroy();  // the oldest rope
            lines_update();
        }
        // Shots 0 and 2 go to a wall, shots 1 and 3 to a block.
        const bool block_shot = shot % 2 == 1;
        if (block_shot) {
            // Each block on its own side, so no hook passes the one that holds the last.
            auto* block = g.room().create<o_block_colour>(shot == 1 ? 110 : 274, hero.y - 220);
            // Without drift the block is still where the shot was aimed when the hook arrives.
            block->h = 0;
            ASSERT_EQ(block->image_blend, colour_n);
            ASSERT_TRUE(fire_at(g, block->x, block->y + 20)) << "shot " << shot;
        } else {
            // Aims at the wall on the hero's own side of x 192: a hero at 200 shoots towards 380,
            // one at 192 towards 4.
            ASSERT_TRUE(fire_at(g, hero.x > 192 ? 380 : 4, hero.y - 200)) << "shot " << shot;
        }
        // Leaves time for a death caused by the weld to show before the run is checked.
        g.run(10);
        ASSERT_EQ(control->ending, RunEnding::playing) << "shot " << shot << ": " << control->REASON;
        EXPECT_EQ(requested_colour(), colour_n) << "shot " << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ColourlessWelds,
                         ::testing::Combine(::testing::Values(Colourless::time_mode, Colourless::perk),
                                            ::testing::Values(2, 7, 11)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Colourless::time_mode ? "TimeMode"
                                                                                                 : "Perk") +
                                    "Seed" + std::to_string(std::get<1>(info.param));
                         });

TEST(Colours, RequestIsDrawnFromTheWindowAboveTheHeroWithDuplicatesAndTheWalls) {
    GameHarness g(3);
    ASSERT_TRUE(g.enter_play());
    g.room().destroy_all<o_block_colour>();
    const double hero_y = g.room().first<o_hero>()->y;
    // Half a view less 64 above the hero: in a view 640 high the window would reach up 256.
    const double window_top = hero_y - (g.room().view.h / 2 - 64);

    // Two blocks share a tint on purpose. With the wall's white the draw has four entries, orange,
    // orange, green and white, so orange should come up half the time.
    place_block(g, 100, hero_y - 50, orange);
    place_block(g, 200, hero_y - 100, orange);
    place_block(g, 300, hero_y - 150, green);
    // Never candidates: one holding a hook, one level with the hero, one on the window's edge,
    // one below the hero.
    place_block(g, 100, hero_y - 60, c_red).clamped = true;
    place_block(g, 150, hero_y, c_red);
    place_block(g, 250, window_top, c_red);
    place_block(g, 250, hero_y + 40, c_red);

    // Expected are 2000, 1000 and 1000. One standard deviation is about 32 for the half and 27 for
    // a quarter, which gives the bands of 160 and 140.
    const int draws = 4000;
    auto seen = draw_requests(draws);
    // Uses count, as indexing the map would insert the colour that must be absent.
    EXPECT_EQ(seen.count(rgb_key(c_red)), 0u);
    // 2/4, 1/4, 1/4 within five standard deviations.
    EXPECT_NEAR(seen[rgb_key(orange)], draws / 2, 160);
    EXPECT_NEAR(seen[rgb_key(green)], draws / 4, 140);
    EXPECT_NEAR(seen[rgb_key(eng::c_white)], draws / 4, 140);
}

TEST(Colours, WithNoBlockInTheWindowTheRequestIsTheWallWhite) {
    GameHarness g(4);
    ASSERT_TRUE(g.enter_play());
    g.room().destroy_all<o_block_colour>();
    auto seen = draw_requests(50);
    EXPECT_EQ(seen[rgb_key(eng::c_white)], 50);
}

TEST(Colours, TimeModeTurnsEverythingNeutralAndClassicRestoresTheTints) {
    GameHarness g(5);
    ASSERT_TRUE(g.enter_play());
    ASSERT_EQ(lines_number(), 2);  // the start hooks hang on the walls

    mode_game_change();
    EXPECT_EQ(g.state()["MODE_TYPE"], 1);
    EXPECT_EQ(process.main->GAME_MODE, GameMode::time);
    EXPECT_EQ(requested_colour(), colour_n);
    for (eng::Colour c : run_state().rope_colours) EXPECT_EQ(c, colour_n);
    g.room().each<o_par_block>([](o_par_block& b) { EXPECT_EQ(b.image_blend, colour_n); });
    g.room().each<o_hook>([](o_hook& h) { EXPECT_EQ(h.image_blend, colour_n); });

    mode_game_change();
    EXPECT_EQ(g.state()["MODE_TYPE"], -1);
    EXPECT_FALSE(run_state().perks.colourless);
    // The size is checked first because the loop below would pass on an empty list.
    ASSERT_EQ(run_state().rope_colours.size(), 2u);
    for (eng::Colour c : run_state().rope_colours) EXPECT_EQ(c, eng::c_white);
    g.room().each<o_hook>([](o_hook& h) { EXPECT_EQ(h.image_blend, eng::c_white); });
    g.room().each<o_block>([](o_block& b) { EXPECT_EQ(b.image_blend, eng::c_white); });
    const o_colour_request* holder = colour_holder();
    g.room().each<o_block_colour>([&](o_block_colour& b) {
        // A restored block may have any of the first four palette entries, so only membership is
        // tested.
        EXPECT_TRUE(std::find(holder->colour.begin(), holder->colour.begin() + 4, b.image_blend) !=
                    holder->colour.begin() + 4);
    });
}

TEST(Colours, TheTimeRoomIsColourlessFromItsStart) {
    GameHarness g(6);
    g.run(40);
    G.TUTORIAL = -1;
    mode_game_change();
    // The mode is switched before the restart, which then leads into the time room.
    restart_room();
    ASSERT_TRUE(g.run_until([&] { return !room_fading(); }, 60));
    ASSERT_EQ(g.state()["room"], "r_time_game");
    EXPECT_TRUE(run_state().perks.colourless);
    g.room().each<o_par_block>([](o_par_block& b) { EXPECT_EQ(b.image_blend, colour_n); });
}
