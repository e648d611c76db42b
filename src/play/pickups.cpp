#include "play/pickups.h"

void o_par_collect::on_create() {}

void collect(o_par_collect&) {}
void coin_add() {}
void perks_fatal_reset() {}
void perks_reset() {}
void perks_countdown() {}
void colour_dance() {}
