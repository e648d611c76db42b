#include "presentation/back_set.h"

void o_back_set::on_create() {}
void o_back_set::on_draw(eng::Draw&) {}
