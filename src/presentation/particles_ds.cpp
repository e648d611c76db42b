#include "presentation/particles_ds.h"

#include <array>

#include "core/globals.h"
#include "core/process.h"
#include "engine/room.h"
#include "engine/runtime.h"

namespace {

struct PresetLook {
    double size_min, size_max;
    double speed_min, speed_max, speed_change;
    double gravity;
    int life_min, life_max;
};

// Sparks of the hero's hits, the chunkier shards of explosions, and the slow dust a cut
// rope leaves along its line.
constexpr PresetLook hit_sparks{0.05, 0.125, 1, 2, -0.01, 0.01, 60, 120};
constexpr PresetLook shards{0.125, 0.3, 1, 2, -0.005, 0.01, 60, 120};
constexpr PresetLook rope_dust{0.05, 0.125, 0.1, 0.5, 0, 0, 30, 60};
constexpr int preset_depth = -10;

std::unique_ptr<ParticlePreset> make_preset(const PresetLook& look, eng::Room& room) {
    auto preset = std::unique_ptr<ParticlePreset>(new ParticlePreset{room.make_particles(preset_depth), {}});
    eng::ParticleType& t = preset->type;
    t.sprite = process.art.s_particle;
    t.sprite_frames = process.rt->sprite_frames(process.art.s_particle);
    t.size_min = look.size_min;
    t.size_max = look.size_max;
    t.speed_min = look.speed_min;
    t.speed_max = look.speed_max;
    t.speed_change = look.speed_change;
    t.direction_min = 0;
    t.direction_max = 360;
    t.gravity = look.gravity;
    t.gravity_direction = 270;
    t.life_min = look.life_min;
    t.life_max = look.life_max;
    t.orient_to_motion = true;
    t.alpha_start = 1;
    t.alpha_middle = 1;
    t.alpha_end = 0;
    t.colour = eng::c_white;
    return preset;
}

std::array<ParticlePreset**, 3> preset_globals() { return {&G.particle_0, &G.particle_1, &G.particle_2}; }

}  // namespace

// A room that is resumed comes through here again and makes its presets afresh; its old
// ones, and the particles they still held, went at its room end.
void o_PARTICLE_DS::on_room_start() {
    const PresetLook* looks[] = {&hit_sparks, &shards, &rope_dust};
    const auto globals = preset_globals();
    for (int i = 0; i < 3; ++i) {
        presets_[i] = make_preset(*looks[i], room());
        *globals[i] = presets_[i].get();
    }
}

void o_PARTICLE_DS::on_room_end() {
    forget_presets();
    for (auto& preset : presets_) {
        if (!preset) continue;
        room().release_particles(preset->system);
        preset.reset();
    }
}

// Destroyed in the middle of a room, the presets go with it; their systems stay the room's,
// so the particles already flying finish their flight.
o_PARTICLE_DS::~o_PARTICLE_DS() { forget_presets(); }

void o_PARTICLE_DS::forget_presets() {
    const auto globals = preset_globals();
    for (int i = 0; i < 3; ++i)
        if (*globals[i] == presets_[i].get()) *globals[i] = nullptr;
}

void burst_rect(ParticlePreset* preset, eng::Colour colour, double x1, double y1, double x2, double y2,
                int count) {
    if (!preset) return;
    preset->type.colour = colour;
    preset->system.burst_rect(preset->type, x1, y1, x2, y2, count, process.rt->rng());
}

void burst_line(ParticlePreset* preset, eng::Colour colour, double x1, double y1, double x2, double y2,
                int count) {
    if (!preset) return;
    preset->type.colour = colour;
    preset->system.burst_line(preset->type, x1, y1, x2, y2, count, process.rt->rng());
}
