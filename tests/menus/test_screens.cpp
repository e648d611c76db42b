/*
 * Plays the real game through a GameHarness and checks the screens that open over it or fill rooms
 * of their own: game over, pause, award, title and settings, along with the credits read from a
 * settings file. A game test builds a fresh harness, taps its way to a screen, then reads the menu
 * object, the run controller and the number of live buttons. Menus take frames to open and shrink,
 * so the tests wait, with a frame limit, before they judge what is there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/settings.h"
#include "menus/buttons_board.h"
#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "menus/title.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "presentation/effects.h"
#include "presentation/particles_ds.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "save/save_store.h"
#include "test_buttons_support.h"

namespace {

// A lower depth is drawn later, so anything below this value covers the dark overlay.
constexpr int overlay_depth = -2000;

struct ScratchFolder {
    ScratchFolder() {
        // mkdtemp writes the folder's final name over the six X characters, so the pattern must be
        // a writable array and not a string literal.
        char pattern[] = "/tmp/vorlin-settings-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

}  // namespace

TEST(GameOverScreen, OpensWithItsButtonsAndLeavesByRestartThenHome) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    EXPECT_EQ(run_controller()->ending, RunEnding::game_over_shown);
    EXPECT_EQ(menu(g).MY_REASON, "Wrong Color!");
    EXPECT_EQ(menu(g).black_toggle, 1);
    expect_one_of_each(g, {"o_button_restart", "o_button_shop", "o_button_settings", "o_button_home",
                           "o_button_board", "o_button_award", "o_button_share"});
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 0) << "the run's end takes the pause button away";

    tap_at(g, layout::restart);
    ASSERT_TRUE(arrived(g, "r_game"));
    EXPECT_EQ(run_controller()->ending, RunEnding::playing);
    EXPECT_EQ(overlay_screen(), Screen::none);
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 1);
    EXPECT_EQ(count_of<o_button_restart>(g), 0);

    // The hooks go only once the restarted run's hero has settled. This second ending comes from a
    // fall, so the reason text is seen to change with the cause.
    ASSERT_TRUE(g.run_until([] { return !run_state().hero_settling; }, 30));
    hooks_destroy_all(true);  // the hero falls
    ASSERT_TRUE(g.run_until([] { return overlay_screen() == Screen::game_over; }, 200));
    ASSERT_TRUE(menu_at_rest(g));
    EXPECT_EQ(menu(g).MY_REASON, "Fallen");
    tap_at(g, layout::home);
    ASSERT_TRUE(arrived(g, "r_menu_just"));
    EXPECT_TRUE(run_state().at_menu);
    EXPECT_TRUE(g.room().exists<o_THIS_IS_MENU>());
}

TEST(GameOverScreen, ANewBestShowsAsBothNumbersWithHalfWidthsMeasuredAtScaleOne) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    // 12 beats the stored best, so score and best are both written "12": two characters, and equal
    // half widths.
    run_controller()->SCORE = 12;
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    EXPECT_EQ(run_controller()->SCORE_TOP, 12);
    const o_FAST_MENU_CONTROL& m = menu(g);
    EXPECT_EQ(m.SC_T_CHAR, 2);
    EXPECT_GT(m.SC_W, 0);
    EXPECT_EQ(m.SC_W, m.SCT_W);
    EXPECT_DOUBLE_EQ(m.SCT_W, g.game().draw().text_width(process.art.fn_final_score, "12") / 2);
}

TEST(GameOverScreen, TheCrownStandsTenPixelsLeftPerDigitAndFiveBackAfterALeadingOne) {
    struct Case {
        int best;
        double crown_x;
    };
    // From 148, ten pixels go per digit and five come back for a leading 1: best 0 gives 148 - 10
    // = 138, 1 gives 138 + 5 = 143, 200 gives 148 - 30 = 118, and 15 gives 148 - 20 + 5 = 133.
    for (const Case c : {Case{0, 138}, Case{1, 143}, Case{200, 118}, Case{15, 133}}) {
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        run_controller()->SCORE_TOP = c.best;
        ASSERT_TRUE(game_over_by_wrong_colour(g));
        EXPECT_EQ(menu(g).crown_x(), c.crown_x) << "best " << c.best;
    }
}

TEST(GameOverScreen, TheScoreFontMakesADigitAboutTenPixelsWideAsTheCrownRuleAssumes) {
    GameHarness g;
    // The crown rule uses fixed steps of 10 and 5 and does not measure the text, so this ties them
    // to the font: half the width of a 0 must lie between 8.5 and 11.5, and a 1 must be 3.5 to 6.5
    // narrower in the same halved measure.
    const double digit = g.game().draw().text_width(process.art.fn_final_score, "0") * 0.5;
    EXPECT_NEAR(digit, 10, 1.5);
    const double one = g.game().draw().text_width(process.art.fn_final_score, "1") * 0.5;
    EXPECT_NEAR(digit - one, 5, 1.5);
}

TEST(PauseScreen, FreezesTheWorldUntilPlayResumesIt) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_EQ(count_of<o_button_fast_menu>(g), 1);
    tap_corner(g);
    EXPECT_EQ(overlay_screen(), Screen::pause);
    EXPECT_EQ(g.room().world().update_rate(), 0);
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 0);
    EXPECT_EQ(sounds_named("sn_button"), 1);
    ASSERT_TRUE(menu_at_rest(g));
    expect_one_of_each(g, {"o_button_play", "o_button_shop", "o_button_settings", "o_button_home",
                           "o_button_board"});

    o_hero& h = hero(g);
    // With the update rate at 0 a velocity is kept but moves nothing: the hero holds its place for
    // 20 frames, and the same upward speed carries it on once play resumes.
    g.room().world().set_velocity(h.body, {0, -300});
    const double x = h.x, y = h.y;
    g.run(20);
    EXPECT_EQ(h.x, x);
    EXPECT_EQ(h.y, y);

    tap_at(g, layout::play);
    EXPECT_EQ(overlay_screen(), Screen::none);
    EXPECT_EQ(g.room().world().update_rate(), 60);
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 1);
    g.run(3);
    EXPECT_LT(h.y, y) << "the hero flies on as it was flying";
    ASSERT_TRUE(g.run_until([&] { return count_of<o_par_menu_buttons>(g) == 0; }, 30))
        << "the screen's buttons go once the menu has shrunk away";
}

TEST(PauseScreen, ReopenedWhileItsOverlayFadesStartsFromWhatIsLeft) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    tap_corner(g);
    ASSERT_TRUE(menu_at_rest(g));
    EXPECT_NEAR(menu(g).black_alpha, 0.8905, 0.001);
    tap_at(g, layout::play);  // this frame's drawing starts the fade
    g.run(5);
    const double left = menu(g).black_alpha;
    // Six fade steps of 0.08, one in the tap's own frame and five in the frames run, leave 0.8905
    // - 0.48 = 0.4105.
    EXPECT_NEAR(left, 0.8905 - 6 * 0.08, 0.01);
    tap_corner(g);
    g.frame();
    // The reopened overlay must climb from that value; a fade still running would bring it lower.
    EXPECT_GT(menu(g).black_alpha, left);
}

TEST(AwardScreen, CreditsFiftyCoinsOnceAndReturnsToTheGameOverScreenWithoutTheReward) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    const int coins = sv_coins_get();
    tap_at(g, layout::award);
    EXPECT_EQ(overlay_screen(), Screen::award);
    EXPECT_EQ(menu(g).COINS_AWARDED, 1);
    EXPECT_EQ(count_of<o_eff_reward_explosion>(g), 1);
    EXPECT_EQ(count_of<o_par_menu_buttons>(g), 0);
    EXPECT_LT(G.particle_1->system.depth(), overlay_depth) << "the shards fly over the dark overlay";
    EXPECT_EQ(sv_coins_get(), coins) << "the award waits for the screen's press";

    // Six presses spread from x 40 to 290, three frames apart, must bring 50 coins in all and not
    // 300, however many of them land while the screen is closing.
    for (int i = 0; i < 6; ++i) {
        g.tap(40 + 50 * i, 300);
        g.run(3);
    }
    EXPECT_EQ(sv_coins_get(), coins + 50);
    EXPECT_EQ(run_controller()->COINS, coins + 50);
    EXPECT_EQ(save_map_from_text(read_sav_value(g.save_dir()))["COINS"], coins + 50) << "written at once";

    ASSERT_TRUE(g.run_until([] { return overlay_screen() == Screen::game_over; }, 30));
    EXPECT_EQ(count_of<o_button_award>(g), 0);
    EXPECT_EQ(count_of<o_button_restart>(g), 1);
    ASSERT_TRUE(menu_at_rest(g));
    tap_at(g, layout::award);
    g.run(40);
    EXPECT_EQ(sv_coins_get(), coins + 50);
}

TEST(AwardScreen, ReturnsToThePauseScreenWhileTheRunIsAlive) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    g.room().create<o_block_colour>(100, hero(g).y - 300)->h = 0;
    tap_corner(g);
    ASSERT_TRUE(menu_at_rest(g));
    // The pause screen has no award button, so the award screen is opened directly. The run has
    // not ended, which is what sends the player back to pause and not to game over.
    menu(g).open_award_screen();
    g.tap(192, 300);
    ASSERT_TRUE(g.run_until([] { return overlay_screen() != Screen::award; }, 40));
    EXPECT_EQ(overlay_screen(), Screen::pause);
    EXPECT_EQ(count_of<o_button_play>(g), 1);
}

TEST(TitleObject, OpensTheMenuStaysThroughItsFirstFramesAndGoesOnceTheMenuShrinksAfterAStart) {
    GameHarness g;
    g.run(3);
    ASSERT_EQ(g.room().name(), "r_menu_just");
    EXPECT_TRUE(g.room().exists<o_THIS_IS_MENU>());
    EXPECT_EQ(menu(g).button_toggle, MenuShown::open);
    g.run(40);
    ASSERT_TRUE(g.room().exists<o_THIS_IS_MENU>());
    G.TUTORIAL = -1;
    const double hx = g.view_x(hero(g).x), hy = g.view_y(hero(g).y);
    g.tap(hx, hy);
    EXPECT_FALSE(run_state().at_menu);
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 1) << "a run started from the menu gets its pause button";
    ASSERT_TRUE(g.run_until([&] { return !g.room().exists<o_THIS_IS_MENU>(); }, 30));
    EXPECT_EQ(run_state().menu.scale, 0);
    EXPECT_TRUE(g.run_until([&] { return count_of<o_par_menu_buttons>(g) == 0; }, 10));
}

TEST(TitleObject, StaysAndDrawsNothingInTheShopAndSettingsRooms) {
    GameHarness g;
    g.run(40);
    for (const char* room : {"r_shop_skin", "r_settings"}) {
        room_trans(room, false);
        ASSERT_TRUE(arrived(g, room));
        // Once a run starts the title goes within 30 frames; 120 frames here show that a change of
        // room does not set off the same removal.
        g.run(120);
        EXPECT_TRUE(g.room().exists<o_THIS_IS_MENU>()) << room;
        room_trans("r_menu_just", true);
        ASSERT_TRUE(arrived(g, "r_menu_just"));
    }
}

TEST(Credits, NamesAndMakerLineComeFromTheSettingsFileOrTheBuiltInValues) {
    // What ships beside the assets is what is built in.
    const GameSettings shipped = load_settings(VORLIN_TEST_ASSET_DIR);
    const GameSettings built_in;
    EXPECT_EQ(shipped.credit_programming, built_in.credit_programming);
    EXPECT_EQ(shipped.credit_art, built_in.credit_art);
    EXPECT_EQ(shipped.maker_line, built_in.maker_line);

    ScratchFolder dir;
    // One file tries four cases: a filled key replaces the built-in value, an empty one does not,
    // an unknown key is passed over, and maker counts for nothing outside the credits section.
    std::ofstream(dir.path / "settings.ini")
        << "[credits]\nprogramming = Ada\nart =\ncolour = red\n[other]\nmaker = X\n";
    const GameSettings read = load_settings(dir.path);
    EXPECT_EQ(read.credit_programming, "Ada");
    EXPECT_EQ(read.credit_art, built_in.credit_art) << "an empty value keeps the built-in one";
    EXPECT_EQ(read.maker_line, built_in.maker_line) << "only the credits section names the credits";

    ScratchFolder empty;
    EXPECT_EQ(load_settings(empty.path).maker_line, built_in.maker_line);
}

TEST(SettingsScreen, KeepsTheHeroOutOfViewSoNoTapStartsARunThere) {
    GameHarness g;
    g.run(40);
    room_trans("r_settings", false);
    ASSERT_TRUE(arrived(g, "r_settings"));
    ASSERT_TRUE(menu_at_rest(g));
    const eng::ViewRect& v = g.room().view;
    const double y = hero(g).y;
    // Allows 32 pixels on either side of the hero's centre: its lower edge must be above the view
    // or its upper edge below it.
    EXPECT_TRUE(y + 32 < v.y || y - 32 > v.y + v.h) << "the hero, a play button here, is out of view";
    // Sixteen taps down the middle, at y 16, 48 and so on to 496, would strike a target 64 pixels
    // high wherever it stood in that column.
    for (double ty = 16; ty < 512; ty += 32) g.tap(192, ty);
    // Nor a drag let go beyond the window, where the mouse is still followed, over the hero.
    g.press(192, 256);
    g.release(g.view_x(hero(g).x), g.view_y(y));
    g.run(120);
    EXPECT_TRUE(run_state().at_menu);
    EXPECT_EQ(overlay_screen(), Screen::settings);
    EXPECT_EQ(run_controller()->ending, RunEnding::playing) << "nor is it taken for fallen";
    EXPECT_EQ(menu(g).button_toggle, MenuShown::open);
}
