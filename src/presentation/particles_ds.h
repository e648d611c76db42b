// The room's three particle presets, made at room start and released at room end.
#pragma once
#include <memory>

#include "engine/instance.h"
#include "engine/particles.h"

// A particle system with the one type and emitter that every burst of it uses.
struct ParticlePreset {
    eng::ParticleSystem system{-10};
    eng::ParticleType type;
};

class o_PARTICLE_DS final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_PARTICLE_DS"; }
    void on_room_start() override;
    void on_room_end() override;
    void on_draw(eng::Draw&) override {}

private:
    std::unique_ptr<ParticlePreset> presets_[3];
};

// A burst of a preset in a colour; does nothing when the room has no presets.
void burst_rect(ParticlePreset* preset, eng::Colour colour, double x1, double y1, double x2,
                double y2, int count);
void burst_line(ParticlePreset* preset, eng::Colour colour, double x1, double y1, double x2,
                double y2, int count);
