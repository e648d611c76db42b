#include <gtest/gtest.h>

#include <string>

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
    grid[7] = 7;
    grid[44] = 44;
    const auto back = skins_from_text(skins_to_text(grid));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, grid);
}

TEST(SkinsGrid, TextThatIsNoGridOfFortyFiveWholeNumbersIsRefused) {
    for (const std::string& text :
         {std::string(""), std::string("grid"), std::string("[0,-1"), std::string("{\"a\":1}"),
          std::string("7"), cells("-1", 44), cells("-1", 46), cells("-1.5"), cells("\"x\""), cells("null"),
          cells("[]")})
        EXPECT_FALSE(skins_from_text(text).has_value()) << text;
}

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
