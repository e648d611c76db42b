// A whole Classic run played the way a player plays it: aim from the hero at a wall or at a
// block of the requested colour, let the rope pull the hero up, cut the ropes left below, and
// at the end let go of everything and fall.
#include <gtest/gtest.h>

#include "climbing_player.h"
#include "game_harness.h"
#include "play/control.h"
#include "play/hook.h"

TEST(ClassicRun, ClimbsAndScoresWithRealGesturesThenFallsWhenItLetsGo) {
    // A seed whose shaft this simple player gets through: it does not dodge drifting blocks.
    GameHarness g(16);
    ASSERT_TRUE(g.enter_play());
    g.run(60);
    ClimbingPlayer player{g};
    const o_control* control = run_controller();
    const int target_score = 2;
    int welds = 0;
    for (int attempt = 0;
         attempt < 200 && control->SCORE < target_score && control->ending == RunEnding::playing; ++attempt) {
        if (auto t = player.target(); t && lines_number() < rope_limit() && player.fire_at(*t)) {
            ++welds;
            g.run(20);  // the new rope takes the hero's weight
        }
        player.cut_ropes(true);
        g.run(15);
    }
    ASSERT_EQ(control->ending, RunEnding::playing) << "died: " << control->REASON;
    EXPECT_GE(control->SCORE, target_score) << welds << " welds";

    // Let go of everything: the hero drops out of the view and the run ends as a fall.
    player.cut_ropes(false);
    EXPECT_EQ(lines_number(), 0);
    ASSERT_TRUE(g.run_until([&] { return control->ending != RunEnding::playing; }, 240));
    EXPECT_EQ(control->REASON, "Fallen");
    EXPECT_EQ(g.state()["SCORE_TOP"], control->SCORE);
}
