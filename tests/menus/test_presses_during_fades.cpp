// A second choice made while the view fades to the first one's room: the buttons and the
// hero's play tap stand still until the fade is over, as the back key does.
#include <gtest/gtest.h>

#include <string>

#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "menus/title.h"
#include "play/run_state.h"
#include "test_buttons_support.h"

namespace {

constexpr int into_the_fade = 3;  // frames after the first choice; a fade closes in 13

bool in_menu_at_rest(GameHarness& g) {
    g.run(40);
    return g.room().name() == "r_menu_just" && menu_at_rest(g);
}

void tap_hero(GameHarness& g) { g.tap(g.view_x(hero(g).x), g.view_y(hero(g).y)); }

// The menu room as a player finds it: in menu mode under its open menu, no run going, and a
// tap on the hero starts exactly one.
void expect_menu_that_starts_one_run(GameHarness& g) {
    EXPECT_TRUE(run_state().at_menu);
    EXPECT_TRUE(g.room().exists<o_THIS_IS_MENU>());
    EXPECT_TRUE(menu_open());
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 0);
    ASSERT_TRUE(menu_at_rest(g));
    tap_hero(g);
    EXPECT_FALSE(run_state().at_menu);
    EXPECT_FALSE(menu_open());
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 1);
}

}  // namespace

TEST(PressesDuringAFade, TheShopButtonWaitsOutRestartAndHome) {
    const struct {
        Offset first;
        const char* lands_in;
    } cases[] = {{layout::restart, "r_game"}, {layout::home, "r_menu_just"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lands_in);
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        ASSERT_TRUE(game_over_by_wrong_colour(g));
        tap_at(g, c.first);
        const int clicks = sounds_named("sn_button");
        g.run(into_the_fade);
        tap_at(g, layout::shop);
        EXPECT_EQ(sounds_named("sn_button"), clicks) << "a press the fade swallows makes no click";
        ASSERT_TRUE(arrived(g, c.lands_in));
        if (std::string(c.lands_in) == "r_menu_just") {
            expect_menu_that_starts_one_run(g);
        } else {
            EXPECT_FALSE(run_state().at_menu);
            EXPECT_EQ(run_controller()->ending, RunEnding::playing);
            EXPECT_EQ(count_of<o_button_fast_menu>(g), 1);
        }
    }
}

TEST(PressesDuringAFade, NeitherTheHeroNorTheBookNorRestartTakesOverAVisitToTheShop) {
    enum class Second { hero, book, restart_key };
    const struct {
        Second second;
        const char* name;
    } cases[] = {{Second::hero, "hero"}, {Second::book, "book"}, {Second::restart_key, "R"}};
    for (const auto& [second, name] : cases) {
        SCOPED_TRACE(name);
        GameHarness g;
        ASSERT_TRUE(in_menu_at_rest(g));
        G.TUTORIAL = -1;
        tap_at(g, layout::shop);
        g.run(into_the_fade);
        switch (second) {
            case Second::hero: tap_hero(g); break;
            case Second::book: tap_at(g, layout::book); break;
            case Second::restart_key: g.key(Key::R); break;
        }
        EXPECT_EQ(G.TUTORIAL, -1);
        ASSERT_TRUE(arrived(g, "r_shop_skin"));
        tap_corner(g);
        ASSERT_TRUE(arrived(g, "r_menu_just"));
        expect_menu_that_starts_one_run(g);
    }
}
