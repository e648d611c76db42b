/*
 * Checks the board button, whose tap springs out an achievements button and a leaderboards button
 * and whose next tap draws them back. The pair is made at the board button's own place and moves
 * outwards over many frames, so the tests run set numbers of frames between looks.
 */
#include <gtest/gtest.h>

#include "menus/buttons_board.h"
#include "test_buttons_support.h"

namespace {

bool in_menu_at_rest(GameHarness& g) {
    g.run(40);
    return g.room().name() == "r_menu_just" && menu_at_rest(g);
}

}  // namespace

TEST(BoardButton, SpringsOutItsTwoSubButtonsAndRetractsThemOnTheNextPress) {
    GameHarness g;
    ASSERT_TRUE(in_menu_at_rest(g));
    const o_button_board& board = *g.room().first<o_button_board>();
    tap_at(g, layout::board);
    o_button_achievement* up = g.room().first<o_button_achievement>();
    o_button_leader* down = g.room().first<o_button_leader>();
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->my_obj, board.id);
    EXPECT_EQ(up->start_x, board.x);
    EXPECT_EQ(down->start_y, board.y);

    // After 9 frames only the upper one has begun to grow; 2 more pass the lower one's delay of
    // 10.
    g.run(9);
    EXPECT_GT(up->image_xscale, 0);
    EXPECT_EQ(down->image_xscale, 0) << "the leaderboards follow 10 frames later";
    g.run(2);
    EXPECT_GT(down->image_xscale, 0);

    g.run(90);
    EXPECT_NEAR(up->x, board.x + 48, 0.5);
    EXPECT_NEAR(up->y, board.y - 29, 0.5);
    EXPECT_NEAR(down->x, board.x + 48, 0.5);
    EXPECT_NEAR(down->y, board.y + 29, 0.5);

    // Three presses in quick succession: open (done), retract, and a retraction again.
    tap_at(g, layout::board);
    g.run(3);
    tap_at(g, layout::board);
    // The third press lands while the pair is still shrinking, so the count stays at 2 and does
    // not reach 4.
    EXPECT_EQ(count_of<BoardSubButton>(g), 2) << "still shrinking, no new pair";
    ASSERT_TRUE(g.run_until([&] { return count_of<BoardSubButton>(g) == 0; }, 20));

    tap_at(g, layout::board);
    EXPECT_EQ(count_of<BoardSubButton>(g), 2) << "a new pair once both are gone";
}

TEST(BoardButton, OnADesktopTheSubButtonsOnlyClick) {
    GameHarness g;
    ASSERT_TRUE(in_menu_at_rest(g));
    tap_at(g, layout::board);
    g.run(100);
    // Start-up has logged service calls of its own, so the test compares with the count just
    // before the tap.
    const size_t calls = services().game_service_calls.size();
    const o_button_achievement& up = *g.room().first<o_button_achievement>();
    const int clicks = sounds_named("sn_button");
    g.tap(g.view_x(up.x), g.view_y(up.y));
    EXPECT_EQ(sounds_named("sn_button"), clicks + 1);
    EXPECT_EQ(services().game_service_calls.size(), calls);
}
