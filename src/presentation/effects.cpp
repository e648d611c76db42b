#include "presentation/effects.h"

void o_eff_slide::on_create() {}
void o_eff_explosion::on_create() {}
void o_eff_reward_explosion::on_create() {}
void o_eff_explosion_block::on_create() {}
void o_eff_explosion_block::on_timer(int) {}
void o_mini_explosion::on_create() {}
void o_macro_explosion::on_create() {}
void o_eff_lets_do::on_create() {}
void o_eff_lets_do::on_timer(int) {}
void o_eff_lets_do::on_update() {}
void o_eff_lets_do::on_draw(eng::Draw&) {}
