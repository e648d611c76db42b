// The skins shop: a grid of 15 columns by 3 rows of eyes, 4 columns in view, paged by dragging
// sideways with momentum; a tap chooses an owned skin or buys a locked one. Its state lives in
// the overlay controller of every room, which runs and draws it only on the shop screen.
//
//   shop.prepare();                       // at the controller's creation
//   if (MENU == Screen::shop) shop.update(*this);
//   shop.pop_spring();                    // every frame, on every screen
//   if (MENU == Screen::shop) shop.draw(d);
#pragma once
#include <optional>

#include "core/palette.h"
#include "engine/instance.h"
#include "menus/skins_grid.h"

class o_FAST_MENU_CONTROL;

inline constexpr int shop_columns_shown = 4;
inline constexpr int shop_last_line = S_GRID_W - shop_columns_shown;  // the last page's first column

struct SkinShop {
    // At the controller's creation, in every room: the grid, the chosen skin and the coins
    // from the save map, so the shop always opens on its first page.
    void prepare();
    // Every frame on the shop screen.
    void update(o_FAST_MENU_CONTROL& menu);
    // Every frame on every screen: the tapped cell's pop.
    void pop_spring();
    void draw(eng::Draw& d) const;
    // The cell's entry in the ownership grid; a column the grid does not have is locked.
    int ownership(int column, int row) const;

    SkinGrid SKIN_GRID{};
    int SKIN_NUMBER = skin_count;
    int SKIN_OPEN_NUMBER = 0;
    int SKIN_LINE = 0;       // grid column in the leftmost visible column
    double SKIN_Y_MENU = 0;  // sideways offset while dragged or settling; positive shows earlier columns
    static constexpr double SKIN_RANGE = 80;  // one column, and one paging step
    bool SKIN_SLIDE = false;                  // a drag or its momentum is under way
    std::optional<double> SKIN_V = 0.0;       // momentum per frame; none while a drag is held
    double SKIN_V_POST = 0;                   // trails the pointer during a drag, to measure the momentum
    double ms_x = 0;                          // the drag's anchor
    bool pressed = false;                     // the current press began inside the active zone
    int MY_SKIN = 0;
    int MY_COINS = 0;
    int n_i = -1, n_j = -1;  // visible column and row of the last tapped cell
    double cell_scale_timer = 1, cell_scale_n = 1;
    eng::Colour IJ_color = colour_n;  // body tint of a refused cell
    double IJ_color_on = 0;           // its way back to neutral, 0 to 1
    int last_img = 0;                 // the padlock's picture

private:
    enum class Tap { nothing, chosen, bought, refused };
    Tap tap(o_FAST_MENU_CONTROL& menu);
    Tap tap_cell(o_FAST_MENU_CONTROL& menu, int i, int j);
    void wear(o_FAST_MENU_CONTROL& menu, int skin);
    void drag_step();
    void momentum_step();
    // The grid goes no further than either end; true when it was held back.
    bool end_cut();
    void page(int columns);
    void settle();
    eng::Colour body_tint(int column, int row) const;
    double pop_of(int visible_column, int row) const;

    // A purchase ends the frame's shop work, the pop spring included.
    bool bought_this_frame_ = false;
};

// Presses that begin inside the active zone are presses on the grid.
class o_active_shope_zone final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_active_shope_zone"; }
    void on_create() override;
    void on_update() override;
    void on_draw(eng::Draw&) override {}
    bool contains(double px, double py) const;

private:
    void place();
};

// Made where a tap is released: a cell counts as tapped when its centre lies inside it.
class o_click_shop final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_click_shop"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(eng::Draw&) override {}
    bool covers(double px, double py) const;
};

// Where a cell of the visible grid stands, in room pixels.
double shop_cell_x(int visible_column, double offset);
double shop_cell_y(int row);
