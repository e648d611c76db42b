// The skins shop: a grid of 15 columns by 3 rows of eyes, 4 columns in view, paged by dragging
// sideways with momentum; a tap chooses an owned skin or buys a locked one. Its state lives in
// the overlay controller of every room, which runs and draws it only on the shop screen.
#pragma once
#include "engine/instance.h"

class o_FAST_MENU_CONTROL;

struct SkinShop {
    // At the controller's creation, in every room: the grids from the save map.
    void prepare();
    // Every frame on the shop screen.
    void update(o_FAST_MENU_CONTROL& menu);
    // Every frame on every screen: the tapped cell's pop.
    void pop_spring();
    void draw(eng::Draw& d) const;
};

// Presses that begin inside the active zone are presses on the grid.
class o_active_shope_zone final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_active_shope_zone"; }
    void on_create() override;
    void on_update() override;
    void on_draw(eng::Draw&) override {}
};

// Made where a tap is released: a cell counts as tapped when its centre lies inside it.
class o_click_shop final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_click_shop"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(eng::Draw&) override {}
};
