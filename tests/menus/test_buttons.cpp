/*
 * Presses the menu and corner buttons through a GameHarness and checks what follows in the rooms,
 * the run state, the save, the sound log and the logged sharing requests. Button places are
 * offsets from the menu anchor, and a button cannot be hit while the menu's scale is zero, so a
 * test that taps one usually waits for the spring to rest first. A tap that changes rooms starts a
 * fade, and the new room is checked once the fade has ended. The count of "sn_button" sounds tells
 * whether a button took a press.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "menus/menu_buttons.h"
#include "menus/title.h"
#include "play/run_state.h"
#include "save/save_store.h"
#include "test_buttons_support.h"

namespace {

// The menu screen's bottom line on the desktop's short screen: 34 pixels over the view's
// bottom edge; the share button sits 16 pixels lower.
constexpr double bottom_line_y = 512 - 34, share_menu_y = bottom_line_y + 16;

// The first 40 frames take the game from start-up to its menu room. In any other room this returns
// false at once, without waiting for the spring.
bool in_menu_at_rest(GameHarness& g) {
    g.run(40);
    return g.room().name() == "r_menu_just" && menu_at_rest(g);
}

}  // namespace

TEST(SettingsButton, VisitsTheSettingsRoomAndTheBackButtonResumesTheMenuRoomAsItWas) {
    GameHarness g;
    ASSERT_TRUE(in_menu_at_rest(g));
    // A rebuilt room would make a new hero with an id of its own, so the id tells a resumed room
    // from a new one.
    const eng::Id hero_id = hero(g).id;
    tap_at(g, layout::settings);
    ASSERT_TRUE(arrived(g, "r_settings"));
    EXPECT_EQ(overlay_screen(), Screen::settings);
    EXPECT_EQ(process.main->ROOM_PREV, "r_menu_just");
    EXPECT_TRUE(process.main->ROOM_MENU_ON);
    ASSERT_EQ(count_of<o_button_fast_back>(g), 1);

    tap_corner(g);
    ASSERT_TRUE(arrived(g, "r_menu_just"));
    EXPECT_EQ(hero(g).id, hero_id) << "the menu room was suspended, not rebuilt";
    // ROOM_PREV names the room just left, so it has turned from the menu room to the settings room
    // on the way back.
    EXPECT_EQ(process.main->ROOM_PREV, "r_settings");
    EXPECT_TRUE(run_state().at_menu);
    // One click for the settings button and one for the back button.
    EXPECT_EQ(sounds_named("sn_button"), 2);
}

TEST(ShopButton, AVisitFromAPausedRunComesBackToTheSameRopesStillPaused) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    // A copy, so that the ids from before the visit can be compared with the run's list after it.
    const std::vector<eng::Id> ropes = run_state().rope_hooks;
    ASSERT_EQ(ropes.size(), 2u);
    const int visits = sv_remind_get();
    tap_corner(g);
    ASSERT_TRUE(menu_at_rest(g));
    tap_at(g, layout::shop);
    ASSERT_TRUE(arrived(g, "r_shop_skin"));
    EXPECT_EQ(overlay_screen(), Screen::shop);
    // Each visit raises the saved count that decides whether the shop button still bounces.
    EXPECT_EQ(sv_remind_get(), visits + 1);
    // ROOM_MENU_ON tells where the visit began: false from a run, true from the menu room.
    EXPECT_FALSE(process.main->ROOM_MENU_ON);

    tap_corner(g);
    ASSERT_TRUE(arrived(g, "r_game"));
    EXPECT_EQ(run_state().rope_hooks, ropes);
    for (eng::Id id : ropes) EXPECT_TRUE(g.room().alive(id));
    EXPECT_FALSE(run_state().at_menu);
    EXPECT_EQ(overlay_screen(), Screen::pause);
    // A rate of 0 means the world stands still, so the run did not move on during the visit.
    EXPECT_EQ(g.room().world().update_rate(), 0);
    EXPECT_EQ(count_of<o_button_play>(g), 1);
    EXPECT_EQ(run_state().menu.y, g.room().view.y + g.room().view.h / 2);
}

TEST(MenuButtons, ADragThatStartsElsewhereAndEndsOverAButtonTriggersIt) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    tap_corner(g);
    ASSERT_TRUE(menu_at_rest(g));
    const eng::Vec2 settings = on_screen(g, layout::settings);
    g.press(300, 480);
    g.move(200, 400);
    g.move(settings.x, settings.y);
    // Moving over the button does nothing yet; the release is what triggers it.
    EXPECT_FALSE(room_fading());
    g.release(settings.x, settings.y);
    ASSERT_TRUE(arrived(g, "r_settings"));
}

TEST(MenuButtons, NoneCanBeHitWhileTheMenuScaleIsZero) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_EQ(run_state().menu.scale, 0);
    // Play has no home button before a screen opens, so one is made by hand to be tapped at scale
    // 0.
    g.room().create<o_button_home>(0, 0);
    g.run(2);
    tap_at(g, layout::home);
    g.run(2);
    EXPECT_FALSE(room_fading());
    EXPECT_EQ(sounds_named("sn_button"), 0);

    // Nor in the frame a screen opens, before its buttons have sprung out.
    tap_corner(g);
    ASSERT_TRUE(menu_at_rest(g));
    tap_at(g, layout::play);
    // The old buttons must be gone first, or the tap below could meet one still shrinking from the
    // last screen.
    ASSERT_TRUE(g.run_until([&] { return count_of<o_button_home>(g) == 0; }, 30));
    const int clicks = sounds_named("sn_button");
    // Calling use() opens the screen with no frame in between, so the tap comes before the new
    // buttons have grown.
    g.room().first<o_button_fast_menu>()->use();
    tap_at(g, layout::home);
    EXPECT_FALSE(room_fading());
    EXPECT_EQ(sounds_named("sn_button"), clicks);
}

TEST(PauseButton, PressedAndReleasedBesideItLeavesTheRunGoing) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    const o_button_fast_menu& pause = *g.room().first<o_button_fast_menu>();
    EXPECT_EQ(pause.opacity, 0.75);
    g.press(corner_x, corner_y);
    EXPECT_EQ(pause.opacity, 1);
    // The release point is 60 pixels right of the button and 40 below, clear of it. The press is
    // dropped and the opacity falls from 1 to its idle 0.75.
    g.move(corner_x + 60, corner_y + 40);
    g.release(corner_x + 60, corner_y + 40);
    EXPECT_EQ(pause.opacity, 0.75);
    EXPECT_EQ(overlay_screen(), Screen::none);
    EXPECT_EQ(g.room().world().update_rate(), 60);
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 1);
}

TEST(PauseButton, TakesAQuickTapInOneFrameAndFollowsTheView) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    tap_corner(g);  // press and release in the same frame
    EXPECT_EQ(overlay_screen(), Screen::pause);
    ASSERT_TRUE(menu_at_rest(g));
    tap_at(g, layout::play);
    ASSERT_EQ(count_of<o_button_fast_menu>(g), 1);
    // Pausing removes this button and resuming makes a new one, so the reference is taken only
    // after play goes on.
    const o_button_fast_menu& pause = *g.room().first<o_button_fast_menu>();
    for (int f = 0; f < 3; ++f) {
        g.room().view.y -= 100;
        // The button must catch up in the same frame: with the view's top at -100 it stands at y
        // -75, still 25 below the edge.
        g.frame();
        EXPECT_EQ(pause.x, 50);
        EXPECT_EQ(pause.y, g.room().view.y + 25);
    }
}

TEST(ShopButton, BouncesToRemindThePlayerUntilTheShopHasBeenVisitedFourTimes) {
    for (const int visits : {3, 4}) {
        GameHarness g;
        g.run(40);
        sv_remind_set(visits);
        // Made after the count is set, so this button has lived under no other count.
        const o_button_shop& shop = *g.room().create<o_button_shop>(0, 0);
        bool bounced = false;
        for (int f = 0; f < 150; ++f) {
            g.frame();
            // The bounce rests at 1, so one frame with another value is enough to count.
            bounced = bounced || shop.bounce.value != 1;
        }
        EXPECT_EQ(bounced, visits == 3) << visits << " visits";
    }
}

TEST(LikeButton, AsksForAReviewOnceAndIsGoneFromTheNextMenuOn) {
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array. Both
    // games below open that folder, which is how the second sees what the first saved.
    char pattern[] = "/tmp/vorlin-like-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    {
        GameHarness g(1, dir);
        ASSERT_TRUE(in_menu_at_rest(g));
        ASSERT_EQ(count_of<o_button_like>(g), 1);
        g.tap(g.view_x(run_state().menu.x + 96), bottom_line_y);
        EXPECT_EQ(SAV_MAP()["LIKE_B"], 1);
        ASSERT_FALSE(services().sharing_requests.empty());
        EXPECT_EQ(services().sharing_requests.back()["op"], "request_review");
        g.run(5);
        EXPECT_EQ(count_of<o_button_like>(g), 1) << "it stays until the menu is next built";
        g.quit();
    }
    {
        GameHarness g(1, dir);
        ASSERT_TRUE(in_menu_at_rest(g));
        EXPECT_EQ(count_of<o_button_like>(g), 0);
    }
    std::filesystem::remove_all(dir);
}

TEST(ShareButton, SharesTheBestScoreFromTheMenuAndFromTheGameOverScreen) {
    GameHarness g;
    sv_topscore_set(GameMode::classic, 7);
    ASSERT_TRUE(in_menu_at_rest(g));
    const o_button_share& share = *g.room().first<o_button_share>();
    EXPECT_EQ(share.y, g.room().view.y + share_menu_y);
    EXPECT_NEAR(share.image_xscale, menu_button_scale(1) * 0.5, 1e-9) << "half size on a short screen";
    // tap takes view pixels, so the line is used as it is, while share.y above is in room
    // coordinates and needs view.y added.
    g.tap(192, share_menu_y);
    ASSERT_EQ(services().sharing_requests.size(), 1u);
    EXPECT_EQ(services().sharing_requests[0]["op"], "share");

    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    tap_at(g, layout::share);
    // One request from the menu and one from the game-over screen.
    EXPECT_EQ(services().sharing_requests.size(), 2u);
}

TEST(BookButton, StartsTheTutorialFromItsFirstLesson) {
    GameHarness g;
    ASSERT_TRUE(in_menu_at_rest(g));
    G.TUTORIAL = 0;
    tap_at(g, layout::book);
    // The lesson number is set by the tap itself, before the fade to the lesson room is over.
    EXPECT_EQ(G.TUTORIAL, 1);
    ASSERT_TRUE(arrived(g, "r_tut_0"));
}

TEST(HomeButton, LeavesAReplayedTutorialButNotOneStillToBeCompleted) {
    for (const bool completed : {true, false}) {
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        if (completed) sv_tutoral_done();
        G.TUTORIAL = 1;
        tap_corner(g);
        ASSERT_TRUE(menu_at_rest(g));
        tap_at(g, layout::home);
        // A replay is given up, so 1 goes back to 0. A tutorial never completed stays at 1 and is
        // still due.
        EXPECT_EQ(G.TUTORIAL, completed ? 0 : 1) << "completed " << completed;
        EXPECT_EQ(process.main->ROOM_PREV, "r_game");
        ASSERT_TRUE(arrived(g, "r_menu_just"));
    }
}

TEST(CompanyButton, OnlyClicks) {
    GameHarness g;
    ASSERT_TRUE(in_menu_at_rest(g));
    g.room().create<o_button_company>(0, 0);
    g.run(2);
    const size_t requests = services().sharing_requests.size();
    g.tap(192, bottom_line_y - 12);  // above the share button below it
    EXPECT_EQ(sounds_named("sn_button"), 1);
    EXPECT_FALSE(room_fading());
    EXPECT_EQ(services().sharing_requests.size(), requests);
}
