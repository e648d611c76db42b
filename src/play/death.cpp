#include "play/death.h"

void hero_dead() {}
void hero_fallen() {}
