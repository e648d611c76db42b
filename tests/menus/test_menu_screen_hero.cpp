// On the menu screen the hero is a play button: no run has begun there that a block or a fall
// could end, so the menu stays as it is until the hero is tapped.
#include <gtest/gtest.h>

#include <functional>

#include "menus/title.h"
#include "play/blocks.h"
#include "play/run_state.h"
#include "test_buttons_support.h"

TEST(MenuScreenHero, NeitherACrushNorAFallEndsARunThatHasNotBegun) {
    const struct {
        const char* name;
        std::function<void(GameHarness&)> befall;
    } cases[] = {
        {"crushed", [](GameHarness& g) { g.room().create<o_block_colour>(hero(g).x, hero(g).y); }},
        // The debug-flight key, on and off again, lets go of every rope.
        {"fallen",
         [](GameHarness& g) {
             g.key(Key::SPACE);
             g.key(Key::SPACE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness g;
        g.run(40);
        ASSERT_TRUE(menu_at_rest(g));
        c.befall(g);
        g.run(120);
        EXPECT_EQ(run_controller()->ending, RunEnding::playing);
        EXPECT_EQ(run_controller()->REASON, "");
        EXPECT_TRUE(run_state().at_menu);
        EXPECT_TRUE(menu_open());
        EXPECT_TRUE(g.room().exists<o_THIS_IS_MENU>());
        EXPECT_EQ(overlay_screen(), Screen::none);
    }
}
