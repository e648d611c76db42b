// The shop screen as drawn: the cells of the visible columns (body, eye or padlock, price),
// the columns that shrink away and grow in while the grid moves, the page indicator, the
// coins and the count of skins owned.
#include <string>

#include "core/layout.h"
#include "core/process.h"
#include "engine/runtime.h"
#include "menus/shop.h"
#include "play/run_state.h"

namespace {

constexpr double cell_scale = 0.5;
constexpr double eye_alpha = 0.75;
// The score font is sized for the game-over screen's crown rule (a digit 10 pixels wide at
// half scale); at a fifth of that a price would be 5 pixels high, so prices draw at twice it.
constexpr double price_drop = 16, price_scale = 0.4, price_alpha = 0.75;

constexpr double indicator_y = 172;  // from FMENU_Y
constexpr double track_scale = 0.5, thumb_xscale = 0.5, thumb_yscale = 0.75;
constexpr double thumb_first_x = 38, thumb_run = 304;  // first page to last page

constexpr double coin_x = 334, coin_y = 28, coin_scale = 0.5;  // from the view's top
constexpr double coins_right = 350, coins_y = 60, coins_scale = 0.5, coins_alpha = 0.75;
constexpr double counter_y = -96, counter_scale = 0.5;  // from FMENU_Y

// One cell as it stands this frame. grow is the factor of a column shrinking away or growing
// in (1 otherwise): it sizes the price too and draws it in towards the cell's centre.
struct CellLook {
    double x = 0, y = 0, scale = cell_scale, grow = 1;
    eng::Colour tint = eng::c_white;
};

void draw_cell(eng::Draw& d, const SkinShop& shop, int column, int row, const CellLook& cell) {
    const Art& art = process.art;
    const int owned = shop.ownership(column, row);
    d.sprite(art.s_hero, 0, cell.x, cell.y, cell.scale, cell.scale, 0, cell.tint, 1);
    d.sprite(art.s_skin_eye, owned == skin_locked ? shop.last_img : owned, cell.x, cell.y, cell.scale,
             cell.scale, 0, eng::c_white, eye_alpha);
    if (owned != skin_locked) return;
    d.text(art.fn_final_score, std::to_string(skin_price(skin_index(column, row))), cell.x,
           cell.y + price_drop * cell.grow, eng::HAlign::centre, eng::VAlign::middle, price_scale * cell.grow,
           eng::c_black, price_alpha);
}

}  // namespace

void SkinShop::draw(eng::Draw& d) const {
    const double f = SKIN_Y_MENU / SKIN_RANGE;
    const auto look = [&](int column, int row, double x, double pop, double grow) {
        return CellLook{x, shop_cell_y(row), cell_scale * pop * grow, grow, body_tint(column, row)};
    };
    for (int i = 0; i < shop_columns_shown; ++i) {
        double grow = 1;
        if (i == 0 && f < 0) grow = (SKIN_RANGE + SKIN_Y_MENU) / SKIN_RANGE;
        if (i == shop_columns_shown - 1 && f > 0) grow = (SKIN_RANGE - SKIN_Y_MENU) / SKIN_RANGE;
        for (int j = 0; j < S_GRID_H; ++j) {
            CellLook cell = look(SKIN_LINE + i, j, shop_cell_x(i, SKIN_Y_MENU), pop_of(i, j), grow);
            if (i == n_i && j == n_j && ownership(SKIN_LINE + i, j) == skin_locked) cell.tint = IJ_color;
            draw_cell(d, *this, SKIN_LINE + i, j, cell);
        }
    }
    // The column coming into view takes the size of the one beside it, grown by how far it is in.
    const int last = shop_columns_shown - 1;
    if (f > 0 && SKIN_LINE > 0)
        for (int j = 0; j < S_GRID_H; ++j)
            draw_cell(d, *this, SKIN_LINE - 1, j,
                      look(SKIN_LINE - 1, j, shop_cell_x(-1, SKIN_Y_MENU), pop_of(0, j), f));
    if (f < 0 && SKIN_LINE < shop_last_line)
        for (int j = 0; j < S_GRID_H; ++j)
            draw_cell(d, *this, SKIN_LINE + shop_columns_shown, j,
                      look(SKIN_LINE + shop_columns_shown, j, shop_cell_x(last + 1, SKIN_Y_MENU),
                           pop_of(last, j), -f));

    const Art& art = process.art;
    const double indicator = run_state().menu.y + indicator_y;
    d.sprite(art.s_int_indicator_3, 0, view_centre_x, indicator, track_scale, track_scale, 0, eng::c_white,
             1);
    const double thumb_x = thumb_first_x + (SKIN_LINE - f) * thumb_run / shop_last_line;
    d.sprite(art.s_int_indicator_2, 0, thumb_x, indicator, thumb_xscale, thumb_yscale, 0, c_yellow, 1);

    const double top = process.rt->room().view.y;
    d.sprite(art.s_top_coin, 0, coin_x, top + coin_y, coin_scale, coin_scale, 0, colour_n, 1);
    d.text(art.fn_bonus_timer, std::to_string(MY_COINS), coins_right, top + coins_y, eng::HAlign::right,
           eng::VAlign::middle, coins_scale, colour_n, coins_alpha);
    d.text(art.fn_bonus_timer, std::to_string(SKIN_OPEN_NUMBER) + "/" + std::to_string(SKIN_NUMBER),
           view_centre_x, run_state().menu.y + counter_y, eng::HAlign::centre, eng::VAlign::middle,
           counter_scale, eng::c_white, 1);
}

// Yellow for the skin worn, white for the others owned, neutral for the locked.
eng::Colour SkinShop::body_tint(int column, int row) const {
    const int owned = ownership(column, row);
    if (owned == skin_locked) return colour_n;
    return owned == MY_SKIN ? c_yellow : eng::c_white;
}

double SkinShop::pop_of(int visible_column, int row) const {
    return visible_column == n_i && row == n_j ? cell_scale_n : 1;
}
