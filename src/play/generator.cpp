#include "play/generator.h"

void o_GENERATOR::on_create() {}
void o_GENERATOR::on_update() {}
void o_GENERATOR::fill_row(double) {}
