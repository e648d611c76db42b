// Every lesson, played by a player who copies its hand with a finger or a mouse, at once or once
// the hero hangs still, is won on every seed without a death: the guided lessons, and the climb,
// a real run among drifting blocks, where a copied gesture neither sends a hook into the wrong
// block nor leaves the hero where a block presses it into a wall.
#include <gtest/gtest.h>

#include <string>

#include "copying_bot.h"
#include "game_harness.h"
#include "play/run_state.h"

namespace {

constexpr int seeds = 20;
constexpr int lessons = 4;

const char* name_of(CopyingBot::Pointer p) { return p == CopyingBot::Pointer::touch ? "touch" : "mouse"; }
const char* name_of(CopyingBot::Patience p) {
    return p == CopyingBot::Patience::at_once ? "at once" : "at rest";
}

}  // namespace

TEST(CopyingBot, WinsEveryLessonOnEverySeedWithAFingerOrAMouse) {
    for (auto pointer : {CopyingBot::Pointer::touch, CopyingBot::Pointer::mouse})
        for (auto patience : {CopyingBot::Patience::at_once, CopyingBot::Patience::at_rest})
            for (int lesson = 0; lesson < lessons; ++lesson) {
                int passed = 0;
                std::string failed_seeds;
                for (int seed = 1; seed <= seeds; ++seed) {
                    GameHarness g(seed);
                    CopyingBot bot(g, pointer, patience);
                    const CopyingBot::Outcome o = bot.play_lesson(lesson);
                    if (o.won && o.deaths == 0)
                        ++passed;
                    else
                        failed_seeds += " " + std::to_string(seed) + (o.won ? "" : " (not won)") + " [" +
                                        std::to_string(o.deaths) + " deaths, the last " + o.last_death + "]";
                }
                std::printf("lesson %d, %s, copied %s: %d/%d won without a death\n", lesson + 1,
                            name_of(pointer), name_of(patience), passed, seeds);
                const std::string what = "lesson " + std::to_string(lesson + 1) + ", " + name_of(pointer) +
                                         ", copied " + name_of(patience) + "; failed seeds:" + failed_seeds;
                EXPECT_EQ(passed, seeds) << what;
            }
}

// Four ropes out in the jump lesson: an aim at the perk fires nothing until one is cut, so the
// hand shows a cut first, and a player who copies it goes on to take the perk.
TEST(CopyingBot, CutsARopeFirstWhenTheJumpLessonStartsAtTheRopeLimit) {
    for (auto pointer : {CopyingBot::Pointer::touch, CopyingBot::Pointer::mouse}) {
        GameHarness g(3);
        ASSERT_TRUE(g.enter_lesson(1));
        ASSERT_TRUE(g.run_until([] { return !run_state().hero_settling && lines_number() == 2; }, 120));
        for (const double wall_x : {10.0, 374.0}) {
            const o_hero& hero = *g.room().first<o_hero>();
            const double hx = g.view_x(hero.x), hy = g.view_y(hero.y);
            g.press(hx, hy);
            g.move(wall_x, hy - 20);
            g.release(wall_x, hy - 20);
            ASSERT_TRUE(g.run_until([] { return !hook_in_flight(); }, 60));
            g.run(10);
        }
        ASSERT_EQ(lines_number(), rope_limit());
        CopyingBot bot(g, pointer, CopyingBot::Patience::at_once);
        const CopyingBot::Outcome o = bot.play_on();
        EXPECT_TRUE(o.won) << name_of(pointer);
        EXPECT_EQ(o.deaths, 0) << name_of(pointer) << ": " << o.last_death;
    }
}
