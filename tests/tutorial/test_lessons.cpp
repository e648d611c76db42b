/*
 * Drives the tutorial through a GameHarness and checks where a success, a failure or an exit
 * leads: the next lesson, the same one again, the menu or the first real run. Most tests enter a
 * lesson directly and bring about its outcome by creating a sign or calling hero_dead, then step
 * frames until the expected room is ready. Results are read from the room's instances and from
 * state shared across rooms, such as G, run_controller(), the sound log, the analytics events and
 * the save on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/keys.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/sound.h"
#include "game_harness.h"
#include "menus/switches.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/death.h"
#include "play/hero.h"
#include "play/overlay.h"
#include "play/run_state.h"
#include "presentation/effects.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "save/save_store.h"
#include "temp_folder.h"
#include "tutorial/hands.h"
#include "tutorial/lesson_marks.h"
#include "tutorial/signs.h"

namespace {

// An upper limit for waiting, not the exact length of a fade.
constexpr int transition_frames = 60;
// A sign's wait, the transition that follows it and the new room's settling.
constexpr int sign_and_transition = sign_frames + transition_frames;
// The menu room parks the hero here in the view.
constexpr double menu_hero_x = 192, menu_hero_y = 282;

// The result is dereferenced unchecked, so call this only in a room that holds a hero.
o_hero& hero(GameHarness& g) { return *g.room().first<o_hero>(); }

// True at once if the game already stands in that room with no fade running, so this alone cannot
// detect a restart.
bool arrived(GameHarness& g, const std::string& room, int limit = sign_and_transition) {
    return g.run_until([&] { return g.room().name() == room && !room_fading(); }, limit);
}

// A sign's room change, a restart of the same room included.
bool moved_on_to(GameHarness& g, const std::string& room) {
    // The fade must be seen to begin first: on a restart the name already matches, and arrived
    // would pass before anything had happened.
    return g.run_until([] { return room_fading(); }, sign_frames + 1) && arrived(g, room);
}

// The arrival sign outlives the room that made it, so it is no instance of any room's.
const o_eff_lets_do* lets_do(GameHarness& g) {
    // Destroyed signs are passed over, so null means that no live one is left.
    for (const auto& global : g.runtime().globals())
        if (const auto* sign = dynamic_cast<const o_eff_lets_do*>(global.get()); sign && !sign->destroyed())
            return sign;
    return nullptr;
}

// Counts over the whole log, so tests compare totals, not sounds since their last step.
int sounds_named(const std::string& name) {
    return static_cast<int>(std::count_if(sound_log().begin(), sound_log().end(),
                                          [&](const SoundEvent& e) { return e.name == name; }));
}

int loss_reports() {
    return static_cast<int>(std::count_if(services().analytics_events.begin(),
                                          services().analytics_events.end(),
                                          [](const auto& e) { return e["category"] == "Game events"; }));
}

// Reads the disk, not G.TUTORIAL. The two can differ: after leaving a replay, G.TUTORIAL is 0
// while the saved value is -1.
int saved_tutorial(GameHarness& g) {
    return save_map_from_text(read_sav_value(g.save_dir()))["TUTORIAL"].get<int>();
}

// Fires a hook from the hero towards a point of the view.
void aim(GameHarness& g, double to_x, double to_y) {
    // Input takes view coordinates, so the hero's room position is converted, once, before the
    // press.
    const double hx = g.view_x(hero(g).x), hy = g.view_y(hero(g).y);
    g.press(hx, hy);
    g.move(to_x, to_y);
    g.release(to_x, to_y);
}

}  // namespace

// The tap sets up the lesson inside the menu room itself, yet a failure there continues in r_tut_0
// and not in the menu.
TEST(MenuLesson, BeginsOnlyWhenTheHeroIsTappedAndAFailureGoesOnInTheFirstLessonRoom) {
    GameHarness g;
    g.run(60);
    EXPECT_FALSE(g.room().exists<o_block_colour>());
    EXPECT_FALSE(g.room().exists<o_par_tut_hands>());
    g.tap(menu_hero_x, menu_hero_y);
    const o_block_colour* block = g.room().first<o_block_colour>();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->still);
    // The colour asked for must be the block's own, or the hook being taught would itself be a
    // death.
    EXPECT_EQ(requested_colour(), block->image_blend);
    const o_tut_hand_0* hand = g.room().first<o_tut_hand_0>();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(services().analytics_events.back()["action"], "Game Started");
    g.run(60);

    // The walls are not the block's colour: the first hook at one is a death.
    aim(g, 20, g.view_y(hero(g).y) - 40);
    ASSERT_TRUE(g.run_until([&] { return g.room().exists<o_tut_bad>(); }, 60));
    EXPECT_EQ(run_controller()->REASON, "Wrong Color!");
    EXPECT_FALSE(g.room().exists<o_par_tut_hands>());
    EXPECT_EQ(sounds_named("sn_tut_bad"), 1);
    EXPECT_EQ(loss_reports(), 0);

    // The room's name changes here, so arrived is enough without waiting for the fade to begin.
    ASSERT_TRUE(arrived(g, "r_tut_0"));
    EXPECT_EQ(G.TUTORIAL, 1);
    EXPECT_FALSE(run_state().at_menu);
    block = g.room().first<o_block_colour>();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->still);
    EXPECT_EQ(requested_colour(), block->image_blend);
    ASSERT_NE(g.room().first<o_tut_hand_0>(), nullptr);
}

TEST(LessonSigns, EveryLessonFailedIsPlayedAgainInItsOwnRoom) {
    for (int lesson = 0; lesson < lesson_count; ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        // A new harness for each lesson, so that no lesson starts from what the one before left
        // behind.
        GameHarness g;
        ASSERT_TRUE(g.enter_lesson(lesson));
        g.run(30);
        hero_dead("Crushed", false);
        // One frame lets the death take effect before its sign is looked for.
        g.run(1);
        ASSERT_TRUE(g.room().exists<o_tut_bad>());
        EXPECT_FALSE(g.room().exists<o_par_tut_hands>());
        EXPECT_EQ(overlay_screen(), Screen::none);  // no game-over screen
        ASSERT_TRUE(moved_on_to(g, std::string(lesson_room(lesson))));
        EXPECT_FALSE(g.room().exists<o_tut_bad>());
        EXPECT_TRUE(g.room().exists<o_par_tut_hands>());
        EXPECT_TRUE(hero(g).visible);
        // The death had ended the run, so playing again shows that the restart reset the
        // controller too.
        EXPECT_EQ(run_controller()->ending, RunEnding::playing);
    }
}

TEST(LessonSigns, ADeathWhileASuccessWaitsCancelsItAndTheLessonStartsAgain) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(1));
    g.run(30);
    g.room().create<o_tut_good>(sign_start_x, 0);
    // Halfway through its wait the success is still pending, so the death has something to cancel.
    g.run(sign_frames / 2);
    EXPECT_EQ(sounds_named("sn_tut_good"), 1);
    hero_dead("Wrong Color!", true);
    g.run(1);
    EXPECT_FALSE(g.room().exists<o_tut_good>());
    ASSERT_TRUE(g.room().exists<o_tut_bad>());
    ASSERT_TRUE(moved_on_to(g, "r_tut_1"));
    EXPECT_TRUE(g.room().exists<o_tut_hand_1>());
    // The room just left is the lesson itself, as a restart should record.
    EXPECT_EQ(process.main->ROOM_PREV, "r_tut_1");
}

TEST(LessonSigns, SuccessLeadsForwardThroughTheLessons) {
    struct Case {
        int lesson;
        const char* next;
    };
    // Lesson 3 is left out because it leads to r_game, which the Completion test covers.
    for (const Case c : {Case{0, "r_tut_1"}, Case{1, "r_tut_2"}, Case{2, "r_tut_3"}}) {
        SCOPED_TRACE(c.next);
        GameHarness g;
        ASSERT_TRUE(g.enter_lesson(c.lesson));
        g.room().create<o_tut_good>(sign_start_x, 0);
        g.run(sign_frames);
        // Checked as soon as the sign's wait is over, before the next room has been waited for.
        EXPECT_EQ(process.main->ROOM_PREV, lesson_room(c.lesson));
        ASSERT_TRUE(arrived(g, c.next));
        EXPECT_EQ(G.TUTORIAL, 1);
    }
}

// Supplies dir, a folder that two harnesses in turn can use, so the second starts from the first
// one's save.
class Completion : public TempFolderTest {};

// The inner scope destroys the first game before the second opens the same folder.
TEST_F(Completion, TheLastLessonSavesItAndGreetsTheFirstRealRun) {
    {
        GameHarness g(1, dir);
        ASSERT_TRUE(g.enter_lesson(3));
        g.room().create<o_tut_good>(sign_start_x, 0);
        ASSERT_TRUE(arrived(g, "r_game"));
        EXPECT_EQ(G.TUTORIAL, -1);
        EXPECT_EQ(saved_tutorial(g), -1);  // written when the last lesson's room ended
        // The sign was made in the last lesson's room and shows in this one.
        ASSERT_TRUE(g.run_until(
            [&] {
                // Existing is not enough: the sign counts as showing once done is 1 and scale_n
                // has passed 0.5.
                const o_eff_lets_do* sign = lets_do(g);
                return sign && sign->done == 1 && sign->scale_n > 0.5;
            },
            transition_frames));
        EXPECT_EQ(g.state()["room"], "r_game");
    }
    GameHarness next(1, dir);
    next.run(60);
    // Nothing in this second game touched the tutorial, so the -1 comes from the save.
    EXPECT_EQ(next.state()["TUTORIAL"], -1);
    EXPECT_TRUE(next.room().exists<o_button_mode_slider>());
}

TEST(LeavingALesson, HomeKeepsTheTutorialForAFirstTimerAndEndsAReplay) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "first time");
        GameHarness g;
        ASSERT_TRUE(g.enter_lesson(2));
        // Marking the tutorial done while inside a lesson turns the visit into a replay.
        if (replay) sv_tutoral_done();
        g.run(30);
        g.key(Key::BACK);  // the pause screen
        g.run(30);
        g.key(Key::BACK);  // home
        ASSERT_TRUE(arrived(g, "r_menu_just"));
        // A replay ends at 0 in memory with -1 saved; a first-timer keeps 1 in both.
        EXPECT_EQ(G.TUTORIAL, replay ? 0 : 1);
        EXPECT_EQ(saved_tutorial(g), replay ? -1 : 1);
        g.run(30);
        g.tap(menu_hero_x, menu_hero_y);
        // A first-timer begins again with the first lesson, in place.
        EXPECT_EQ(g.room().exists<o_tut_hand_0>(), !replay);
        // Looks through all the blocks, since a still one need not be the first that the room
        // returns.
        bool lesson_block = false;
        g.room().each<o_block_colour>([&](const o_block_colour& b) { lesson_block |= b.still; });
        EXPECT_EQ(lesson_block, !replay);
    }
}

TEST(ClimbingLesson, TheArrowNeverWinsBeforeItHasShownForThreeSeconds) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(3));
    o_tut_arrow* arrow = g.room().first<o_tut_arrow>();
    ASSERT_NE(arrow, nullptr);
    run_controller()->SCORE = 1;  // as if the first point were already scored
    // The wait is read from the arrow's own timer. With N frames left, no sign may exist after N -
    // 1, and one must appear within the next two.
    const int shown_for = arrow->timer[1];
    g.run(shown_for - 1);
    EXPECT_FALSE(g.room().exists<o_tut_good>());
    ASSERT_TRUE(g.run_until([&] { return g.room().exists<o_tut_good>(); }, 2));
    EXPECT_FALSE(g.room().exists<o_tut_arrow>());
}

TEST(ClimbingLesson, APointScoredRaisesNoBestScoreAndADeathReportsNoLoss) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(3));
    // The climb is made only once the camera follows the hero.
    ASSERT_TRUE(g.run_until([] { return run_controller()->camera_stage == CameraStage::following; }, 400));
    // Up is negative y; placing the hero at -40 is enough for one point on the next frame.
    hero(g).move_to(hero(g).x, -40);
    g.run(1);
    EXPECT_EQ(run_controller()->SCORE, 1);
    hero_dead("Crushed", false);
    g.run(1);
    EXPECT_EQ(run_controller()->SCORE_TOP, 0);
    // Both the controller's best and the stored one for Classic must stay at 0, though SCORE
    // reached 1.
    EXPECT_EQ(sv_topscore_get(GameMode::classic), 0);
    EXPECT_EQ(loss_reports(), 0);
    EXPECT_TRUE(g.room().exists<o_tut_bad>());
}

TEST(LeavingALesson, HomeWhileASignWaitsStillGoesHome) {
    for (const bool passed : {true, false}) {
        SCOPED_TRACE(passed ? "success sign" : "failure sign");
        GameHarness g;
        ASSERT_TRUE(g.enter_lesson(1));
        g.run(30);
        g.key(Key::BACK);  // the pause screen, whose home button is then pressed by the key
        g.run(30);
        // The sign's time runs out while the way home is still closing.
        if (passed)
            g.room().create<o_tut_good>(sign_start_x, 0);
        else
            g.room().create<o_tut_bad>(sign_start_x, 0);
        // Leaves about five frames of the sign's wait, fewer than the way home takes, so both room
        // changes compete.
        g.run(sign_frames - 5);
        g.key(Key::BACK);
        ASSERT_TRUE(arrived(g, "r_menu_just"));
        // Another full wait in the menu shows that the sign does not pull the game back into a
        // lesson later.
        g.run(sign_frames);
        EXPECT_EQ(g.room().name(), "r_menu_just");
    }
}

TEST(LeavingALesson, ASuccessThatWaitedOutAShopVisitLeadsOnAfterIt) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(1));
    g.run(30);
    g.key(Key::BACK);  // the pause screen
    // The button's place is taken from the menu anchor, so the menu must have finished opening
    // before the tap.
    ASSERT_TRUE(g.run_until([] { return run_controller()->fmenu_timer == 1; }, 120));
    g.room().create<o_tut_good>(sign_start_x, 0);
    g.run(sign_frames - 5);
    constexpr double shop_dx = 32, shop_dy = 96;  // the shop button, from the menu anchor
    // The anchor is in room coordinates and the tap in view coordinates, hence the conversion.
    g.tap(g.view_x(run_state().menu.x + shop_dx), g.view_y(run_state().menu.y + shop_dy));
    ASSERT_TRUE(arrived(g, "r_shop_skin"));
    g.key(Key::BACK);
    // The shop returns to the lesson it was opened from; only then does the waiting success lead
    // on to r_tut_2.
    ASSERT_TRUE(arrived(g, "r_tut_1"));
    EXPECT_TRUE(arrived(g, "r_tut_2"));
}
