// What the hero's body meets: a block crushes it once the block reaches its overlap circle,
// and a double tap hops it up and to a side.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game_harness.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"

namespace {

o_hero& hero(GameHarness& g) { return *g.room().first<o_hero>(); }

// A colour block's side lies 32 px from its centre, and the hero's overlap circle has a
// radius of 26: they meet at 58 px centre to centre along an axis, and where the block's
// corner comes within 26 px of the hero's centre along a diagonal.
constexpr double side_reach = 32 + 26;
const double corner_reach = 32 + 26 / std::sqrt(2.0);

struct Reach {
    double dx, dy;
    bool crushed;
};

}  // namespace

TEST(Crush, ABlockCrushesTheHeroOnlyOnceItReachesTheOverlapCircle) {
    const Reach cases[] = {
        {side_reach - 0.5, 0, true},
        {side_reach + 0.5, 0, false},
        {-(side_reach - 0.5), 0, true},
        {-(side_reach + 0.5), 0, false},
        {0, -(side_reach - 0.5), true},
        {0, -(side_reach + 0.5), false},
        {corner_reach - 0.4, corner_reach - 0.4, true},
        {corner_reach + 0.4, corner_reach + 0.4, false},
    };
    for (const Reach& c : cases) {
        SCOPED_TRACE(testing::Message() << "block at (" << c.dx << ", " << c.dy << ")");
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        auto* block = g.room().create<o_block_colour>(hero(g).x + c.dx, hero(g).y + c.dy);
        block->image_blend = requested_colour();
        block->h = 0;
        g.frame();
        EXPECT_EQ(run_controller()->ending, c.crushed ? RunEnding::over : RunEnding::playing);
        EXPECT_EQ(run_controller()->REASON, c.crushed ? "Smashed" : "");
    }
}

TEST(DoubleTap, HopsTheHeroTwentyPixelsAFrameUpAndToEitherSide) {
    constexpr double kick = 20 * 60;       // pixels per second
    constexpr double slack = 0.03 * kick;  // the air's drag over the frame, and no more
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    hooks_destroy_all(false);
    o_hero& h = hero(g);
    eng::PhysicsWorld& world = g.room().world();
    const double x = h.x, y = h.y;
    // Every frame starts from rest at the same place, so a frame without the tap shows what
    // gravity and the air alone do in it.
    const auto speed_after = [&](bool tap) {
        h.move_to(x, y);
        world.set_velocity(h.body, {0, 0});
        if (tap)
            g.secondary(60, 440);
        else
            g.frame();
        return world.velocity(h.body);
    };
    const eng::Vec2 alone = speed_after(false);
    std::set<int> sides;
    for (int i = 0; i < 8; ++i) {
        const eng::Vec2 v = speed_after(true);
        const double up = alone.y - v.y, aside = v.x - alone.x;
        EXPECT_NEAR(up, kick, slack) << "tap " << i;
        EXPECT_NEAR(std::abs(aside), kick, slack) << "tap " << i;
        sides.insert(aside > 0 ? 1 : -1);
    }
    EXPECT_EQ(sides.size(), 2u) << "a random side each time";
    EXPECT_EQ(run_controller()->ending, RunEnding::playing);
}
