// A point for every 1024 pixels climbed, the first line at the room's y 0; in Time mode each
// point fills the life timer up again.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "play/control.h"
#include "play/generator.h"
#include "play/hero.h"
#include "play/hook.h"

namespace {

struct Height {
    double y;
    int score;
};

// Just under and just over each of the first three lines, climbing.
constexpr Height heights[] = {{1, 0}, {-1, 1}, {-1023, 1}, {-1025, 2}, {-2047, 2}, {-2049, 3}};

constexpr int life_left = 100;

}  // namespace

TEST(PointLines, LieEvery1024PixelsAndEachPointInTimeModeFillsTheLifeTimer) {
    for (const bool time : {false, true}) {
        SCOPED_TRACE(time ? "Time" : "Classic");
        GameHarness g;
        ASSERT_TRUE(g.enter_play(time));
        // Nothing to meet on the way up, and nothing to pull the hero away from each height.
        g.room().destroy_all<o_GENERATOR>();
        g.room().destroy_all<o_block_colour>();
        g.room().destroy_all<o_spike_block>();
        hooks_destroy_all(false);
        o_hero& hero = *g.room().first<o_hero>();
        g.room().world().set_enabled(hero.body, false);
        hero.LIFE_TIMER_START = time ? 1 : 0;

        for (const Height h : heights) {
            hero.LIFE_TIMER = life_left;
            const int before = run_controller()->SCORE;
            hero.move_to(hero.x, h.y);
            g.frame();
            EXPECT_EQ(run_controller()->SCORE, h.score) << "at y " << h.y;
            if (time) {
                EXPECT_EQ(hero.LIFE_TIMER, h.score > before ? life_time_frames : life_left - 1)
                    << "at y " << h.y;
            }
        }
        g.run(5);
        EXPECT_EQ(run_controller()->SCORE, 3) << "one point a line";
        EXPECT_EQ(run_controller()->ending, RunEnding::playing);
    }
}
