// A phone's tall screen: the game laid out for a view 384 wide and as high as the screen's
// proportions make it (390 x 844 and 412 x 915 screens), its menus in view and pressable, its
// scenery down to the view's bottom, its first lesson and a Classic run played through.
#include <gtest/gtest.h>

#include <string>

#include "../tutorial/copying_bot.h"
#include "menus/buttons_screen.h"
#include "menus/menu_buttons.h"
#include "play/blocks.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "test_buttons_support.h"

namespace {

constexpr double phone_views[] = {384.0 * 844 / 390, 384.0 * 915 / 412};

GameHarness phone(double view_h) { return GameHarness(1, {}, VORLIN_TEST_ASSET_DIR, view_h); }

// Every menu button the room holds stands inside the view, laid out as on a tall screen.
void expect_buttons_in_view(GameHarness& g, const std::string& where) {
    const eng::ViewRect& v = g.room().view;
    int buttons = 0;
    g.room().each<o_par_menu_buttons>([&](o_par_menu_buttons& b) {
        ++buttons;
        EXPECT_EQ(b.ADD_PLACE, 0) << where << ": " << b.kind_name();
        EXPECT_TRUE(b.x > v.x && b.x < v.x + v.w && b.y > v.y && b.y < v.y + v.h)
            << where << ": " << b.kind_name() << " at (" << b.x << ", " << b.y << ") outside the view from "
            << v.y << " to " << v.y + v.h;
    });
    EXPECT_GT(buttons, 0) << where;
}

// Some wall segment of each side covers the view's bottom edge.
void expect_walls_to_the_bottom(GameHarness& g, const std::string& where) {
    const eng::ViewRect& v = g.room().view;
    int covering = 0;
    g.room().each<o_block>([&](o_block& b) {
        covering += b.y - wall_segment_height / 2 <= v.y + v.h && b.y + wall_segment_height / 2 >= v.y + v.h;
    });
    EXPECT_EQ(covering, 2) << where << ": the walls end above the view's bottom at " << v.y + v.h;
}

}  // namespace

TEST(TallView, MenusLieInViewWithTheSceneryToTheBottomAndTheirButtonsWork) {
    for (const double view_h : phone_views) {
        SCOPED_TRACE("view height " + std::to_string(view_h));
        GameHarness g = phone(view_h);
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(menu_at_rest(g));
        ASSERT_EQ(g.room().view.h, view_h);
        expect_buttons_in_view(g, "the menu");
        expect_walls_to_the_bottom(g, "the menu");

        tap_at(g, layout::shop);
        ASSERT_TRUE(arrived(g, "r_shop_skin"));
        ASSERT_TRUE(menu_at_rest(g));
        // The shop's paint sheet is the room: it must reach past the parked view.
        EXPECT_GE(g.room().height(), g.room().view.y + view_h) << "the shop";
        tap_corner(g);
        ASSERT_TRUE(arrived(g, "r_menu_just"));

        ASSERT_TRUE(menu_at_rest(g));
        tap_at(g, layout::settings);
        ASSERT_TRUE(arrived(g, "r_settings"));
        expect_walls_to_the_bottom(g, "the settings");
    }
}

TEST(TallView, TheFirstLessonAndAClassicRunPlayThrough) {
    for (const double view_h : phone_views) {
        SCOPED_TRACE("view height " + std::to_string(view_h));
        {
            GameHarness g = phone(view_h);
            CopyingBot bot(g, CopyingBot::Pointer::touch, CopyingBot::Patience::at_once);
            const CopyingBot::Outcome o = bot.play_lesson(0);
            EXPECT_TRUE(o.won);
            EXPECT_EQ(o.deaths, 0) << o.last_death;
        }
        GameHarness g = phone(view_h);
        ASSERT_TRUE(g.enter_play());
        // The camera rests on the room's bottom, the hero well inside the view.
        EXPECT_EQ(run_controller()->LIMIT, g.room().height() - view_h);
        ASSERT_TRUE(g.run_until([] { return !run_state().hero_settling; }, 60));
        expect_walls_to_the_bottom(g, "the run");
        EXPECT_EQ(run_controller()->ending, RunEnding::playing)
            << "a hero at rest on the start ropes is not taken for fallen";

        hooks_destroy_all(true);  // the hero falls out of the view's bottom
        ASSERT_TRUE(g.run_until([] { return overlay_screen() == Screen::game_over; }, 300));
        EXPECT_EQ(menu(g).MY_REASON, "Fallen");
        ASSERT_TRUE(menu_at_rest(g));
        expect_buttons_in_view(g, "the game-over screen");
        tap_at(g, layout::restart);
        ASSERT_TRUE(arrived(g, "r_game"));
        EXPECT_EQ(overlay_screen(), Screen::none);
        EXPECT_EQ(g.room().view.h, view_h);
    }
}
