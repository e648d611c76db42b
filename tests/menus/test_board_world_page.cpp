// The board card's World page, on a board that answers what the test says: its tabs, the
// boards it reads, the spinner's wait and the words when no answer comes, and a card without
// them where no board is set.
#include <gtest/gtest.h>

#include "../support/scripted_board_link.h"
#include "common/calendar.h"
#include "core/process.h"
#include "menus/board_screen.h"
#include "services/services.h"
#include "test_buttons_support.h"

namespace {

constexpr double card_dy = -134;  // the tabs' line, from the view's centre
constexpr double this_computer_dx = -70, world_dx = 70;
constexpr double boards_dy = -100, daily_dx = -100, classic_dx = 0;

o_board_screen* card(GameHarness& g) { return g.room().first<o_board_screen>(); }

// The menu's card sprung fully open.
bool card_open(GameHarness& g) {
    open_board_screen();
    return g.run_until([&] { return card(g) && card(g)->card_scale >= 1; }, 120);
}

void tap_card(GameHarness& g, double dx, double dy) {
    g.tap(view_centre_x + dx, g.room().view.h / 2 + dy);
    g.run(2);
}

}  // namespace

TEST(WorldPage, ItReadsTheDaysBoardFirstThenTheChosenOneAndNeverClosesTheCardForAPressOnThem) {
    BoardScript script;
    GameHarness g;
    services().world = std::make_unique<WorldBoard>(script.link(), g.save_dir());
    g.run(40);
    ASSERT_TRUE(menu_at_rest(g));
    ASSERT_TRUE(card_open(g));
    EXPECT_TRUE(script.sent.empty()) << "the card opens on this computer's runs";

    tap_card(g, world_dx, card_dy);
    ASSERT_NE(card(g), nullptr);
    EXPECT_EQ(card(g)->page, o_board_screen::Page::world);
    ASSERT_EQ(script.sent.size(), 1u);
    EXPECT_NE(script.sent.front().call.path.find("/v1/boards/daily?"), std::string::npos);
    EXPECT_NE(script.sent.front().call.path.find("&day=" + day_text(today())), std::string::npos);
    EXPECT_EQ(services().world->page(), WorldPage::loading);
    g.run(30);  // play goes on while it loads
    script.answer(200, R"({"top":[{"rank":1,"name":"Brave Otter","score":14}],"you":null,"of":1})");
    g.run(1);
    EXPECT_EQ(services().world->page(), WorldPage::shown);

    tap_card(g, classic_dx, boards_dy);
    ASSERT_NE(card(g), nullptr);
    EXPECT_EQ(card(g)->world_choice, WorldChoice::classic);
    ASSERT_EQ(script.sent.size(), 1u);
    EXPECT_EQ(script.sent.front().call.path.rfind("/v1/boards/classic?", 0), 0u);
    script.answer(BoardAnswer::unreached);
    g.run(1);
    EXPECT_EQ(services().world->page(), WorldPage::unreachable);

    // Back to this computer and to the World again: the board chosen is read afresh.
    tap_card(g, this_computer_dx, card_dy);
    tap_card(g, world_dx, card_dy);
    ASSERT_EQ(script.sent.size(), 1u);
    EXPECT_EQ(script.sent.front().call.path.rfind("/v1/boards/classic?", 0), 0u);

    // Anywhere else closes the card, as ever.
    tap_card(g, daily_dx, 60);
    EXPECT_TRUE(g.run_until([&] { return card(g) == nullptr; }, 30));
    services().world.reset();
}

TEST(WorldPage, WithNoBoardSetTheCardHasNoTabsAndAPressWhereTheyWouldBeClosesIt) {
    GameHarness g;
    ASSERT_EQ(services().world, nullptr) << "the game ships with no board";
    g.run(40);
    ASSERT_TRUE(menu_at_rest(g));
    ASSERT_TRUE(card_open(g));
    tap_card(g, world_dx, card_dy);
    EXPECT_TRUE(g.run_until([&] { return card(g) == nullptr; }, 30));
}
