// The room's three particle presets, made at room start and released at room end. Their
// systems are the room's; the presets, and the globals naming them, go with this instance.
#pragma once
#include <memory>

#include "core/particle_preset.h"
#include "engine/instance.h"

class o_PARTICLE_DS final : public eng::Instance {
public:
    ~o_PARTICLE_DS() override;
    const char* kind_name() const override { return "o_PARTICLE_DS"; }
    void on_room_start() override;
    void on_room_end() override;
    void on_draw(eng::Draw&) override {}

private:
    void forget_presets();
    std::unique_ptr<ParticlePreset> presets_[3];
};

// A burst of a preset in a colour; does nothing when the room has no presets.
void burst_rect(ParticlePreset* preset, eng::Colour colour, double x1, double y1, double x2, double y2,
                int count);
void burst_line(ParticlePreset* preset, eng::Colour colour, double x1, double y1, double x2, double y2,
                int count);
