#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/main_control.h"
#include "core/palette.h"
#include "core/process.h"
#include "game_harness.h"
#include "menus/fast_menu.h"
#include "menus/shop.h"
#include "play/hero.h"
#include "play/run_state.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "save/save_store.h"

namespace {

// Where the screen puts the cells at rest: four columns 80 apart from x 70, three rows 80
// apart from 48 above the menu anchor. The active zone runs from 80 above the anchor, 224 high.
constexpr double first_cell_x = 70, cell_gap = 80, first_row = -48;
constexpr double zone_top = -80, zone_height = 224;

// A player in the shop with these coins, and this grid and worn skin stored, if any.
class ShopVisit {
public:
    explicit ShopVisit(int coins, std::optional<std::string> grid = std::nullopt,
                       std::optional<int> worn = std::nullopt) {
        g.run(60);
        sv_coins_set(coins);
        if (grid) SAV_MAP()["SKINS"] = *grid;
        if (worn) SAV_MAP()["MY_SKIN"] = *worn;
        enter();
    }

    // The way the shop button goes, and then until the menu has sprung open.
    void enter() {
        room_trans("r_shop_skin", false);
        EXPECT_TRUE(g.run_until([&] { return !room_fading(); }, 60));
        EXPECT_EQ(g.room().name(), "r_shop_skin");
        g.run(60);
    }
    void leave() {
        room_trans(process.main->ROOM_PREV, true);
        EXPECT_TRUE(g.run_until([&] { return !room_fading(); }, 60));
    }

    SkinShop& shop() { return g.room().first<o_FAST_MENU_CONTROL>()->shop; }
    o_hero& hero() { return *g.room().first<o_hero>(); }

    // View pixels of a visible cell at rest, and of the zone's edges.
    double cell_x(int i) const { return first_cell_x + cell_gap * i; }
    double cell_y(int j) { return g.view_y(run_state().menu.y + first_row + cell_gap * j); }
    double zone_top_y() { return g.view_y(run_state().menu.y + zone_top); }
    double zone_bottom_y() { return zone_top_y() + zone_height; }
    void tap_cell(int i, int j) { g.tap(cell_x(i), cell_y(j)); }

    // Pressed at from_x, moved in steps to to_x, held still there until nothing moves any more,
    // released, and left to settle. Returns the largest offset the grid showed on the way.
    double drag(double from_x, double to_x, double y, double step = 5) {
        double widest = 0;
        const auto watch = [&] { widest = std::max(widest, std::abs(shop().SKIN_Y_MENU)); };
        g.press(from_x, y);
        const double dir = to_x > from_x ? 1 : -1;
        for (double x = from_x + dir * step; dir * (to_x - x) > 0; x += dir * step) {
            g.move(x, y);
            watch();
        }
        for (int i = 0; i < 60; ++i) {
            g.move(to_x, y);
            watch();
        }
        g.release(to_x, y);
        for (int i = 0; i < 90; ++i) {
            g.frame();
            watch();
        }
        return widest;
    }

    int sounds(const std::string& name) const {
        const nlohmann::json state = g.state();
        int n = 0;
        for (const auto& s : state["sounds"]) n += s["name"] == name;
        return n;
    }
    SaveMap saved() const { return save_map_from_text(read_sav_value(g.save_dir())); }

    GameHarness g;
};

std::string grid_owning(std::initializer_list<int> skins) {
    SkinGrid grid = skins_default();
    for (int k : skins) grid[static_cast<std::size_t>(k)] = k;
    return skins_to_text(grid);
}

}  // namespace

TEST(Shop, ANewPlayerOwnsTheFirstSkinAndWearsIt) {
    ShopVisit v(0);
    SkinShop& shop = v.shop();
    EXPECT_EQ(shop.SKIN_OPEN_NUMBER, 1);
    EXPECT_EQ(shop.SKIN_NUMBER, 45);
    EXPECT_EQ(shop.MY_SKIN, 0);
    EXPECT_EQ(shop.ownership(0, 0), 0);
    EXPECT_EQ(shop.ownership(0, 1), skin_locked);
    EXPECT_EQ(shop.SKIN_LINE, 0);
    EXPECT_EQ(v.g.state()["instances"].value("o_active_shope_zone", 0), 1);
}

TEST(Shop, ABrokenStoredGridGivesTheNewPlayersOwnership) {
    for (const char* stored : {"not a grid", "[0,3,4", "[[0,-1,-1]]"}) {
        ShopVisit v(100, stored);
        EXPECT_EQ(v.shop().SKIN_OPEN_NUMBER, 1) << stored;
        EXPECT_EQ(v.shop().ownership(0, 0), 0) << stored;
    }
}

// The eyes are numbered 0 to 44: a save that names 45 or more, as the skin worn or in a cell
// of the grid, names no skin.
TEST(Shop, OnlyNumbersBelowFortyFiveNameASkin) {
    for (const int n : {44, 45, 46}) {
        SCOPED_TRACE(n);
        const bool a_skin = n < 45;
        ShopVisit v(0, "[0," + std::to_string(n) + "]", n);
        EXPECT_EQ(v.shop().MY_SKIN, a_skin ? n : 0);
        EXPECT_EQ(v.hero().SKIN_image, a_skin ? n : 0);
        EXPECT_EQ(v.shop().ownership(0, 1), a_skin ? 1 : skin_locked);
        EXPECT_EQ(v.shop().SKIN_OPEN_NUMBER, a_skin ? 2 : 1);
    }
}

TEST(Shop, BuyingWithExactlyEnoughCoinsLeavesNoneAndIsSavedAtOnce) {
    struct Case {
        int i, j, price;
    };
    for (const Case c : {Case{0, 1, 5}, Case{1, 0, 15}, Case{3, 2, 55}}) {
        ShopVisit v(c.price);
        const int skin = 3 * c.i + c.j;
        v.tap_cell(c.i, c.j);
        SkinShop& shop = v.shop();
        EXPECT_EQ(shop.MY_COINS, 0) << skin;
        EXPECT_EQ(shop.ownership(c.i, c.j), skin);
        EXPECT_EQ(shop.MY_SKIN, skin);
        EXPECT_EQ(shop.SKIN_OPEN_NUMBER, 2);
        EXPECT_EQ(v.hero().SKIN_image, skin);
        EXPECT_LT(v.hero().scale_timer, 1);
        EXPECT_EQ(v.sounds("sn_skin_buy"), 1);
        // The buying frame skips the cell's pop spring: the timer is still where it was set.
        EXPECT_GE(shop.cell_scale_timer, 0.01);
        EXPECT_LE(shop.cell_scale_timer, 0.02);
        const SaveMap file = v.saved();
        EXPECT_EQ(file["COINS"], 0);
        EXPECT_EQ(file["MY_SKIN"], skin);
        const auto grid = skins_from_text(file["SKINS"].get<std::string>());
        ASSERT_TRUE(grid.has_value());
        EXPECT_EQ((*grid)[static_cast<std::size_t>(skin)], skin);
        EXPECT_EQ(skins_owned(*grid), 2);
        // The next visit finds it owned, on the first page again.
        v.leave();
        v.enter();
        EXPECT_EQ(v.shop().SKIN_OPEN_NUMBER, 2);
        EXPECT_EQ(v.shop().ownership(c.i, c.j), skin);
    }
}

TEST(Shop, OneCoinShortIsRefusedWithARedFlashAndNothingChanges) {
    ShopVisit v(14);
    const SaveMap before = v.saved();
    v.tap_cell(1, 0);  // 15 coins
    SkinShop& shop = v.shop();
    EXPECT_EQ(shop.IJ_color, c_red);
    EXPECT_EQ(shop.n_i, 1);
    EXPECT_EQ(shop.n_j, 0);
    EXPECT_EQ(v.sounds("sn_skin_denied"), 1);
    EXPECT_EQ(v.sounds("sn_skin_buy"), 0);
    EXPECT_EQ(shop.MY_COINS, 14);
    EXPECT_EQ(shop.ownership(1, 0), skin_locked);
    EXPECT_EQ(shop.MY_SKIN, 0);
    EXPECT_EQ(shop.SKIN_OPEN_NUMBER, 1);
    EXPECT_EQ(v.hero().SKIN_image, 0);
    EXPECT_EQ(sv_coins_get(), 14);
    EXPECT_EQ(v.saved(), before);
    // The flash fades, slowly at first, back to neutral.
    v.g.run(5);
    EXPECT_GT(shop.IJ_color.r, 200);
    v.g.run(20);
    EXPECT_EQ(shop.IJ_color, colour_n);
    EXPECT_EQ(shop.IJ_color_on, 1);
}

TEST(Shop, ChoosingAnOwnedSkinShowsItOnTheHeroAndSavesItWithTheNextSave) {
    ShopVisit v(0, grid_owning({7}));
    v.tap_cell(2, 1);  // skin 7
    SkinShop& shop = v.shop();
    EXPECT_EQ(shop.MY_SKIN, 7);
    EXPECT_EQ(v.hero().SKIN_image, 7);
    EXPECT_GE(v.hero().scale_timer, 0.1);
    EXPECT_LT(v.hero().scale_timer, 1);
    EXPECT_EQ(v.sounds("sn_button"), 1);
    EXPECT_EQ(sv_my_skin_get(), 7);
    EXPECT_EQ(v.saved()["MY_SKIN"], 0);
    // A choice runs the pop spring in its own frame.
    EXPECT_GT(shop.cell_scale_timer, 0.02);
    v.g.run(40);
    EXPECT_EQ(shop.cell_scale_timer, 1);
    EXPECT_NEAR(shop.cell_scale_n, 1, 1e-3);
    v.leave();
    EXPECT_EQ(v.saved()["MY_SKIN"], 7);
    EXPECT_EQ(v.g.room().first<o_hero>()->SKIN_image, 7);
}

// A browser tab reloaded in the shop, or a phone app ended there, keeps the choice.
TEST(Shop, AChosenSkinIsWrittenWhenTheGameGoesToTheBackgroundInTheShop) {
    ShopVisit v(0, grid_owning({7}));
    v.tap_cell(2, 1);  // skin 7
    v.g.game().interrupt();
    EXPECT_EQ(v.saved()["MY_SKIN"], 7);
    EXPECT_EQ(v.g.room().name(), "r_shop_skin");
}

TEST(Shop, ADragSettlesToTheNearerPageAndStopsAtEitherEnd) {
    struct Case {
        const char* name;
        int start_line;
        double travel;
        int end_line;
        bool grid_stays;
    };
    for (const Case c :
         {Case{"39 left settles back", 0, -39, 0, false}, Case{"40 left moves on", 0, -40, 1, false},
          Case{"39 right settles back", 5, 39, 5, false}, Case{"40 right moves on", 5, 40, 4, false},
          Case{"first page right", 0, 60, 0, true},
          Case{"last page left", shop_last_line, -60, shop_last_line, true}}) {
        ShopVisit v(1000);
        v.shop().SKIN_LINE = c.start_line;
        const double from = c.travel < 0 ? 300 : 80;
        const double widest = v.drag(from, from + c.travel, v.cell_y(1));
        SkinShop& shop = v.shop();
        EXPECT_EQ(shop.SKIN_LINE, c.end_line) << c.name;
        EXPECT_EQ(shop.SKIN_Y_MENU, 0) << c.name;
        EXPECT_FALSE(shop.SKIN_SLIDE) << c.name;
        if (c.grid_stays) {
            EXPECT_EQ(widest, 0) << c.name;
        }
        EXPECT_EQ(shop.SKIN_OPEN_NUMBER, 1) << c.name;  // a drag's release buys nothing
        EXPECT_EQ(v.g.state()["instances"].value("o_click_shop", 0), 0) << c.name;
    }
}

TEST(Shop, ALongDragCarriesOnPageAfterPage) {
    ShopVisit v(1000);
    v.drag(360, 40, v.cell_y(0));  // 320 pixels: four columns
    EXPECT_EQ(v.shop().SKIN_LINE, 4);
    EXPECT_EQ(v.shop().SKIN_Y_MENU, 0);
}

TEST(Shop, APressOutsideTheZoneNeverDragsNorTaps) {
    ShopVisit v(1000);
    for (const double y : {v.zone_top_y() - 2, v.zone_bottom_y() + 2}) {
        // Pressed outside, then swept across the cells and released on a locked one.
        v.g.press(300, y);
        for (double x = 300; x > 60; x -= 10) v.g.move(x, v.cell_y(1));
        v.g.move(v.cell_x(1), v.cell_y(1));
        EXPECT_EQ(v.shop().SKIN_Y_MENU, 0);
        v.g.release(v.cell_x(1), v.cell_y(1));
        v.g.run(30);
        SkinShop& shop = v.shop();
        EXPECT_EQ(shop.SKIN_LINE, 0) << y;
        EXPECT_EQ(shop.SKIN_Y_MENU, 0) << y;
        EXPECT_FALSE(shop.SKIN_SLIDE) << y;
        EXPECT_EQ(shop.SKIN_OPEN_NUMBER, 1) << y;
        EXPECT_EQ(shop.MY_COINS, 1000) << y;
    }
    EXPECT_EQ(v.sounds("sn_skin_buy") + v.sounds("sn_skin_denied") + v.sounds("sn_button"), 0);
}

TEST(Shop, ATapMayWanderFourPixelsSidewaysAndAnyDistanceDown) {
    struct Case {
        double dx, dy;
        bool tap;
    };
    for (const Case c :
         {Case{4, 0, true}, Case{-4, 80, true}, Case{4, 160, true}, Case{5, 0, false}, Case{-5, 80, false}}) {
        ShopVisit v(1000);
        const double x = v.cell_x(1), y = v.cell_y(0);
        v.g.press(x, y);
        const int steps = 8;
        for (int s = 1; s <= steps; ++s) v.g.move(x + c.dx * s / steps, y + c.dy * s / steps);
        v.g.release(x + c.dx, y + c.dy);
        // A tap buys the cell it is released on: column 1, the row it ended in.
        const int row = static_cast<int>(c.dy / cell_gap);
        EXPECT_EQ(v.shop().ownership(1, row) != skin_locked, c.tap) << c.dx << "," << c.dy;
        EXPECT_EQ(v.shop().SKIN_OPEN_NUMBER, c.tap ? 2 : 1) << c.dx << "," << c.dy;
    }
}

TEST(Shop, AFlickPagesByItsMomentumAndAPressCatchesIt) {
    ShopVisit v(1000);
    const double y = v.cell_y(1);
    v.g.press(300, y);
    for (const double x : {290.0, 250.0, 200.0, 150.0}) v.g.move(x, y);
    v.g.release(150, y);
    SkinShop& shop = v.shop();
    ASSERT_TRUE(v.g.run_until([&] { return !shop.SKIN_SLIDE && shop.SKIN_Y_MENU == 0; }, 300));
    // 150 pixels dragged is two columns at most; the momentum carries it further.
    EXPECT_GE(shop.SKIN_LINE, 3);
    EXPECT_LE(shop.SKIN_LINE, shop_last_line);

    // A second flick, caught by a press in the zone the frame after: the momentum stops at once
    // and the catching press buys nothing when it lets go.
    v.g.press(300, y);
    for (const double x : {290.0, 250.0, 200.0}) v.g.move(x, y);
    v.g.release(200, y);
    v.g.frame();
    ASSERT_TRUE(shop.SKIN_V.has_value());
    EXPECT_NE(*shop.SKIN_V, 0);
    const int caught_at = shop.SKIN_LINE;
    v.g.press(v.cell_x(2), v.cell_y(2));
    EXPECT_FALSE(shop.SKIN_V.has_value());
    v.g.release(v.cell_x(2), v.cell_y(2));
    v.g.run(120);
    EXPECT_EQ(shop.SKIN_OPEN_NUMBER, 1);
    EXPECT_EQ(shop.SKIN_LINE, caught_at);
}

TEST(Shop, BuyingEverySkinLeavesNoLock) {
    constexpr int every_price = 5 * (44 * 45 / 2);
    ShopVisit v(every_price);
    // The pages that show every column: 0-3, 4-7, 8-11 and 11-14.
    for (const int line : {0, 4, 8, 11}) {
        v.drag(360, 360 - cell_gap * (line - v.shop().SKIN_LINE), v.cell_y(1));
        ASSERT_EQ(v.shop().SKIN_LINE, line);
        for (int i = 0; i < shop_columns_shown; ++i)
            for (int j = 0; j < S_GRID_H; ++j) v.tap_cell(i, j);
    }
    SkinShop& shop = v.shop();
    EXPECT_EQ(shop.SKIN_OPEN_NUMBER, 45);
    EXPECT_EQ(shop.MY_COINS, 0);
    for (int c = 0; c < S_GRID_W; ++c)
        for (int r = 0; r < S_GRID_H; ++r) EXPECT_NE(shop.ownership(c, r), skin_locked) << c << "," << r;
    EXPECT_EQ(v.sounds("sn_skin_denied"), 0);
    EXPECT_EQ(v.saved()["COINS"], 0);
    v.leave();
    v.enter();
    EXPECT_EQ(v.shop().SKIN_OPEN_NUMBER, 45);
}
