// A particle system of the room's with the one type and emitter that every burst of it uses.
// Presentation makes the room's presets; the globals that name them are here, beside the type.
#pragma once
#include "engine/particles.h"

struct ParticlePreset {
    eng::ParticleSystem& system;
    eng::ParticleType type;
};
