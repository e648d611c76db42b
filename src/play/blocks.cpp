#include "play/blocks.h"

void o_block::on_create() {}
void o_block::on_timer(int) {}

void o_block_colour::on_create() {}
void o_block_colour::on_update() {}
void o_block_colour::on_draw(eng::Draw&) {}

void o_spike_block::on_create() {}

void o_temp_block::on_create() {}
void o_temp_block::on_update() {}
