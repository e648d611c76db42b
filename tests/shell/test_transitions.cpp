/*
 * Follows the fade between rooms frame by frame: black closes over the old room, the room changes
 * under full black, and black opens on the new one. The tests start from the menu room through
 * settle, ask for a switch with room_trans or restart_room, and read the opacity or the room name
 * after the frames have run. Waiting for room_fading() to end comes before a check of where the
 * switch led.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/main_control.h"
#include "core/process.h"
#include "game_harness.h"
#include "play/colours.h"
#include "play/control.h"

namespace {

// Boots, waits out the first-time cover and returns in the menu room.
void settle(GameHarness& g) { g.run(60); }

// Restarts and waits for the new room's transition to finish.
void restart_and_wait(GameHarness& g) {
    restart_room();
    ASSERT_TRUE(g.run_until([&] { return !room_fading(); }, 60));
}

}  // namespace

TEST(Transitions, ClosesInThirteenSwitchesInTheFourteenthOpensInThirteen) {
    GameHarness g;
    settle(g);
    room_trans("r_game", true);
    std::vector<double> alpha;
    std::vector<std::string> rooms;
    // The cap keeps a fade that never ends from hanging the test; the expected one gives 13 + 1 +
    // 13 = 27 samples.
    while (room_fading() && alpha.size() < 40) {
        g.frame();
        alpha.push_back(process.main->black_alpha);
        rooms.push_back(g.state()["room"]);
    }
    ASSERT_EQ(alpha.size(), 27u);
    for (int f = 0; f < 12; ++f) EXPECT_LT(alpha[f], 1.0) << "closing frame " << f + 1;
    EXPECT_EQ(alpha[12], 1.0);  // frame 13: fully black
    EXPECT_EQ(alpha[13], 1.0);  // frame 14: the switch, still black
    EXPECT_EQ(rooms[12], "r_menu_just");
    EXPECT_EQ(rooms[13], "r_game");  // the switch takes effect after frame 14's drawing
    for (int f = 14; f < 26; ++f) EXPECT_GT(alpha[f], 0.0) << "opening frame " << f - 13;
    EXPECT_EQ(alpha[26], 0.0);
}

TEST(Transitions, ANewTransitionReplacesTheTargetFromTheCurrentOpacity) {
    GameHarness g;
    settle(g);
    room_trans("r_game", true);
    g.run(5);
    const double mid = process.main->black_alpha;
    room_trans("r_time_game", true);
    g.frame();
    // Closing adds 0.08 a frame: 12 frames make 0.96 and the 13th stops at 1. The new target goes
    // on from mid instead of from 0.
    EXPECT_NEAR(process.main->black_alpha, mid + 0.08, 1e-9);
    ASSERT_TRUE(g.run_until([&] { return !room_fading(); }, 60));
    EXPECT_EQ(g.state()["room"], "r_time_game");
}

TEST(Transitions, RestartTargets) {
    struct Case {
        const char* name;
        bool time_mode;
        int tutorial;
        const char* target;
    };
    for (const Case& c : {Case{"classic", false, -1, "r_game"}, Case{"time", true, -1, "r_time_game"},
                          Case{"tutorial wins over time", true, 1, "r_tut_0"}}) {
        GameHarness g;
        settle(g);
        G.TUTORIAL = c.tutorial;
        if (c.time_mode) mode_game_change();
        restart_and_wait(g);
        EXPECT_EQ(g.state()["room"], c.target) << c.name;
        EXPECT_EQ(process.main->ROOM_PREV, "r_menu_just") << c.name;
    }
}

TEST(Transitions, RestartInAPlayRoomBuildsItAfresh) {
    GameHarness g;
    settle(g);
    G.TUTORIAL = -1;
    restart_and_wait(g);
    ASSERT_EQ(g.state()["room"], "r_game");
    const eng::Id first_control = g.room().first<o_control>()->id;
    g.run(30);
    restart_and_wait(g);
    EXPECT_EQ(g.state()["room"], "r_game");
    // The room name is the same as before, so a new controller id is what shows the rebuilding.
    EXPECT_NE(g.room().first<o_control>()->id, first_control);
    EXPECT_EQ(g.state()["SCORE"], 0);
}
