#include "presentation/particles_ds.h"

void o_PARTICLE_DS::on_room_start() {}
void o_PARTICLE_DS::on_room_end() {}

void burst_rect(ParticlePreset*, eng::Colour, double, double, double, double, int) {}
void burst_line(ParticlePreset*, eng::Colour, double, double, double, double, int) {}
