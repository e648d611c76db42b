// The last lesson's win clears TUTORIAL as its room starts to fade out towards the first real
// run. The lesson's run still ends as a lesson's there: only a run begun in r_game is real.
#include <gtest/gtest.h>

#include <string>

#include "core/globals.h"
#include "core/keys.h"
#include "core/main_control.h"
#include "core/process.h"
#include "game_harness.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/death.h"
#include "play/hero.h"
#include "play/overlay.h"
#include "play/run_state.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "save/save_store.h"
#include "tutorial/signs.h"

namespace {

constexpr int opening_camera_frames = 120 + 200;
constexpr int transition_frames = 60;

o_hero& hero(GameHarness& g) { return *g.room().first<o_hero>(); }

int events_named(const std::string& action) {
    int n = 0;
    for (const auto& e : services().analytics_events) n += e["action"] == action;
    return n;
}

}  // namespace

TEST(LastLessonWon, ADeathAsItsRoomFadesOutIsTheLessonsAndCountsForNothing) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(3));
    ASSERT_TRUE(g.run_until([] { return run_controller()->camera_stage == CameraStage::following; },
                            opening_camera_frames + 1));
    // Held just over the room's top edge, the lesson's point line, clear of the blocks.
    g.room().world().set_enabled(hero(g).body, false);
    hero(g).move_to(hero(g).x, -10);
    g.frame();
    ASSERT_EQ(run_controller()->SCORE, 1);
    ASSERT_TRUE(g.run_until([&] { return g.room().exists<o_tut_good>(); }, 2));
    ASSERT_TRUE(g.run_until([] { return G.TUTORIAL == -1; }, sign_frames + 1));
    ASSERT_TRUE(room_fading());

    auto* block = g.room().create<o_block_colour>(hero(g).x, hero(g).y);
    block->image_blend = requested_colour();
    block->h = 0;
    g.frame();
    ASSERT_EQ(run_controller()->ending, RunEnding::over);
    ASSERT_EQ(g.room().name(), "r_tut_3") << "still fading out";
    ASSERT_TRUE(
        g.run_until([&] { return g.room().name() == "r_game" && !room_fading(); }, transition_frames));

    EXPECT_EQ(events_named("Lose Classic Mode"), 0);
    EXPECT_EQ(events_named("Reason of Losing"), 0);
    EXPECT_EQ(sv_topscore_get(GameMode::classic), 0);
    const SaveMap saved = save_map_from_text(read_sav_value(g.save_dir()));
    EXPECT_EQ(saved["TOP_SCORE"], 0);
    EXPECT_EQ(saved["TUTORIAL"], -1) << "the lesson was won all the same";
    EXPECT_TRUE(services().local_board.best(GameMode::classic).empty());
}

// The L key's reset turns the tutorial back on in the menu room: the run then started there
// is the first lesson, and ends as one.
TEST(LessonRun, ALessonBegunInTheMenuAfterTheResetKeyEndsAsALesson) {
    GameHarness g;
    g.run(40);
    sv_tutoral_done();
    G.TUTORIAL = -1;
    room_trans("r_menu_just", true);
    ASSERT_TRUE(g.run_until([] { return !room_fading(); }, transition_frames));
    g.run(40);
    g.key(Key::L);
    ASSERT_EQ(G.TUTORIAL, 1);
    g.tap(g.view_x(hero(g).x), g.view_y(hero(g).y));
    ASSERT_FALSE(run_state().at_menu);
    hero_dead("Smashed", true);
    g.frame();
    EXPECT_TRUE(g.room().exists<o_tut_bad>());
    EXPECT_EQ(events_named("Reason of Losing"), 0);
}

// Whether a run is a lesson's is its room's to say. A run begun in r_game is plain even while
// the tutorial is switched on there (the L key's reset, say): its end opens the game-over
// screen and is reported, instead of waiting on a lesson the room does not hold.
TEST(LessonRun, ARunRestartedInAPlayRoomIsPlainWhateverTheTutorialSays) {
    GameHarness g;
    ASSERT_TRUE(g.enter_play());
    G.TUTORIAL = 1;
    restart_room();
    ASSERT_TRUE(g.run_until([] { return !room_fading(); }, transition_frames));
    ASSERT_EQ(g.room().name(), "r_game");
    hero_dead("Smashed", true);
    EXPECT_TRUE(g.run_until([] { return overlay_screen() == Screen::game_over; }, 200));
    EXPECT_EQ(events_named("Reason of Losing"), 1);
}
