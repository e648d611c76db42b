/*
 * Checks that a skin grid keeps its meaning as it passes between memory and text. Most tests feed
 * hand-made text, often built by cells(), to skins_from_text and then look at which cells come
 * back owned. An owned cell holds its own index and a locked one holds skin_locked, so reading
 * also repairs odd input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/skins_grid.h"

namespace {

// 45 cells: the first skin and the given ones owned, the rest as filler says.
std::string cells(const std::string& filler, int count = skin_count) {
    std::string text = "[0";
    for (int k = 1; k < count; ++k) text += "," + filler;
    return text + "]";
}

}  // namespace

TEST(SkinsGrid, ANewPlayerOwnsTheFirstSkinAlone) {
    const SkinGrid grid = skins_default();
    EXPECT_EQ(grid[0], 0);
    EXPECT_EQ(skins_owned(grid), 1);
}

// With three cells to a column the index is column * 3 + row, so (14, 2) gives 44 and a price of
// 44 * 5 = 220.
TEST(SkinsGrid, CellsRunDownEachColumnAndPricesRiseByFive) {
    EXPECT_EQ(skin_index(0, 1), 1);
    EXPECT_EQ(skin_index(1, 0), 3);
    EXPECT_EQ(skin_index(S_GRID_W - 1, S_GRID_H - 1), 44);
    EXPECT_EQ(skin_price(skin_index(0, 0)), 0);
    EXPECT_EQ(skin_price(skin_index(0, 1)), 5);
    EXPECT_EQ(skin_price(skin_index(1, 0)), 15);
    EXPECT_EQ(skin_price(skin_index(14, 2)), 220);
}

TEST(SkinsGrid, TheTextFormReadsBackAsWritten) {
    SkinGrid grid = skins_default();
    // Owned cells must hold their own index here, since reading rewrites other skin numbers and
    // the grids would then differ.
    grid[7] = 7;
    grid[44] = 44;
    const auto back = skins_from_text(skins_to_text(grid));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, grid);
}

TEST(SkinsGrid, TextThatIsNoArrayIsRefused) {
    for (const std::string& text : {std::string(""), std::string("grid"), std::string("[0,-1"),
                                    std::string("{\"a\":1}"), std::string("7"), std::string("\"[0]\"")})
        EXPECT_FALSE(skins_from_text(text).has_value()) << text;
}

// A grid of the wrong length or with odd cells keeps every skin it shows as owned.
TEST(SkinsGrid, AGridOfTheWrongShapeKeepsTheSkinsItOwns) {
    const auto first = [](int n) {
        std::vector<int> skins(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) skins[static_cast<std::size_t>(k)] = k;
        return skins;
    };
    // A missing or non-integer cell falls back to the new player's grid, so "[]" still owns skin
    // 0, while an explicit -1 locks it. Entries past the 45th are dropped.
    const struct {
        std::string text;
        std::vector<int> owned;
    } cases[] = {
        {"[]", {0}},
        {"[-1]", {}},
        {"[-1,1,-1,3]", {1, 3}},
        {cells("3", 44), first(44)},
        {cells("9", 46), first(45)},
        {"[\"x\",null,[],1.5,{},-1,6]", {0, 6}},
    };
    for (const auto& c : cases) {
        const auto grid = skins_from_text(c.text);
        ASSERT_TRUE(grid.has_value()) << c.text;
        std::vector<int> owned;
        for (int k = 0; k < skin_count; ++k)
            if ((*grid)[static_cast<std::size_t>(k)] != skin_locked) owned.push_back(k);
        EXPECT_EQ(owned, c.owned) << c.text;
    }
}

// 45 is one past the last skin. The long numbers do not fit a 32-bit int, so narrowing them before
// the range check could turn them into a valid skin.
TEST(SkinsGrid, NumbersThatNameNoSkinLockTheirCell) {
    for (const std::string& filler : {std::string("45"), std::string("-2"), std::string("99999999999999999"),
                                      std::string("-99999999999999999")}) {
        const auto grid = skins_from_text(cells(filler));
        ASSERT_TRUE(grid.has_value()) << filler;
        EXPECT_EQ(skins_owned(*grid), 1) << filler;
        EXPECT_EQ((*grid)[1], skin_locked) << filler;
    }
}

TEST(SkinsGrid, AnOwnedCellHoldsItsOwnPicture) {
    const auto grid = skins_from_text(cells("3"));
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(skins_owned(*grid), skin_count);
    for (int k = 0; k < skin_count; ++k) EXPECT_EQ((*grid)[static_cast<std::size_t>(k)], k);
}
