#include "menus/shop.h"

#include "menus/fast_menu.h"

void SkinShop::prepare() {}
void SkinShop::update(o_FAST_MENU_CONTROL&) {}
void SkinShop::pop_spring() {}
void SkinShop::draw(eng::Draw&) const {}

void o_active_shope_zone::on_create() {}
void o_active_shope_zone::on_update() {}

void o_click_shop::on_create() { timer[0] = 2; }
void o_click_shop::on_timer(int n) {
    if (n == 0) destroy();
}
