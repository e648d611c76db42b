/*
 * Sends the back key to each screen and checks where it leads: a run pauses, the pause and
 * game-over screens go home, the shop and settings rooms return to where they were visited from,
 * and the menu quits the game. Since only the menu may quit, many tests also check quitting(),
 * above all where a second press comes quickly after the first. Clicks are counted because the key
 * works without the button's sound.
 */
#include <gtest/gtest.h>

#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "play/run_state.h"
#include "save/save_store.h"
#include "test_buttons_support.h"

TEST(BackKey, PausesARunSilentlyAndGoesHomeWhenPressedAgain) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    g.key(Key::BACK);
    EXPECT_EQ(overlay_screen(), Screen::pause);
    EXPECT_EQ(g.room().world().update_rate(), 0);
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 0);
    EXPECT_EQ(count_of<o_button_play>(g), 1);
    EXPECT_EQ(sounds_named("sn_button"), 0);
    g.run(10);
    g.key(Key::BACK);
    ASSERT_TRUE(arrived(g, "r_menu_just"));
    EXPECT_FALSE(g.runtime().quitting());
    EXPECT_EQ(sounds_named("sn_button"), 0);
}

TEST(BackKey, LeavesTheShopAndSettingsRoomsForTheRoomTheyWereVisitedFrom) {
    for (const Offset button : {layout::shop, layout::settings}) {
        GameHarness g;
        g.run(40);
        ASSERT_TRUE(menu_at_rest(g));
        tap_at(g, button);
        // The loop serves two rooms, so this waits for the fade alone; the next check makes sure
        // that the menu was left.
        ASSERT_TRUE(g.run_until([] { return !room_fading(); }, 60));
        ASSERT_NE(g.room().name(), "r_menu_just");
        const int clicks = sounds_named("sn_button");
        g.key(Key::BACK);
        g.run(3);
        // If this press reached the menu room, it would quit the game.
        g.key(Key::BACK);  // a second press while the view fades out
        ASSERT_TRUE(arrived(g, "r_menu_just"));
        EXPECT_FALSE(g.runtime().quitting());
        EXPECT_EQ(sounds_named("sn_button"), clicks);
    }
}

TEST(BackKey, QuitsTheGameFromTheMenuScreen) {
    GameHarness g;
    g.run(40);
    ASSERT_EQ(g.room().name(), "r_menu_just");
    g.key(Key::BACK);
    EXPECT_TRUE(g.runtime().quitting());
}

TEST(BackKey, GoesHomeFromTheGameOverScreen) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    g.key(Key::BACK);
    ASSERT_TRUE(arrived(g, "r_menu_just"));
}

// The development key R rebuilds the shop or settings room; the way back stays.
TEST(BackKey, StillLeavesTheShopAndSettingsRoomsAfterARestartThere) {
    for (const Offset button : {layout::shop, layout::settings}) {
        GameHarness g;
        g.run(40);
        ASSERT_TRUE(menu_at_rest(g));
        const eng::Id hero_id = hero(g).id;
        tap_at(g, button);
        ASSERT_TRUE(g.run_until([] { return !room_fading(); }, 60));
        const std::string visited = g.room().name();
        g.key(Key::R);
        // The room keeps its name through the restart, so it is the wait for the fade that shows
        // the rebuilding is done.
        ASSERT_TRUE(arrived(g, visited));
        EXPECT_TRUE(run_state().at_menu);
        g.key(Key::BACK);
        ASSERT_TRUE(arrived(g, "r_menu_just"));
        EXPECT_EQ(hero(g).id, hero_id) << "the menu room resumes as it was left";
        EXPECT_TRUE(run_state().at_menu);
    }
}

TEST(BackKey, GoesHomeBetweenARunsEndAndItsGameOverScreen) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    strike_wrong_colour(g);
    // Stops in the gap where the run has ended but its screen has not opened; the next line makes
    // sure the gap was really met.
    ASSERT_TRUE(g.run_until([] { return run_controller()->ending == RunEnding::over; }, 60));
    ASSERT_NE(overlay_screen(), Screen::game_over);
    g.key(Key::BACK);
    EXPECT_FALSE(g.runtime().quitting());
    ASSERT_TRUE(arrived(g, "r_menu_just"));
}

TEST(BackKey, IsAPressOnTheAwardScreenAndNeverLosesTheAward) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    const int coins = sv_coins_get();
    menu(g).open_award_screen();  // as the reward button does
    g.key(Key::BACK);
    g.run(3);
    g.key(Key::BACK);  // while the screen waits to go
    EXPECT_FALSE(g.runtime().quitting());
    // Two presses pay the award once: neither lost nor doubled.
    EXPECT_EQ(sv_coins_get(), coins + award_coins);
    ASSERT_TRUE(g.run_until([] { return overlay_screen() == Screen::game_over; }, 40));
    g.key(Key::BACK);
    ASSERT_TRUE(arrived(g, "r_menu_just"));
}
