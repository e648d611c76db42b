// Particle systems: a type says how a particle looks and moves, a system holds the living
// particles at one drawing depth, a burst emits n particles over a region at once.
//
//   ParticleType spark{.sprite = draw.sprite_id("s_particle"), .size_min = 0.05, ...};
//   ParticleSystem sys(/*depth=*/-10);
//   sys.burst_rect(spark, x - 32, y - 32, x + 32, y + 32, 15, rng);
//   sys.step();       // once a frame
//   sys.draw(draw);   // in the room's draw pass, ordered by depth with the instances
#pragma once
#include <vector>

#include "engine/draw.h"
#include "engine/random.h"
#include "engine/types.h"

namespace eng {

struct ParticleType {
    SpriteId sprite = -1;
    int sprite_frames = 1;                          // a random frame per particle, not animated
    double size_min = 1, size_max = 1;              // scale factor, fixed for the particle's life
    double speed_min = 0, speed_max = 0;            // pixels per frame
    double speed_change = 0;                        // added to the speed every frame (may reach 0, not below)
    double direction_min = 0, direction_max = 360;  // degrees counter-clockwise
    double gravity = 0, gravity_direction = 270;    // pixels per frame per frame
    int life_min = 60, life_max = 60;               // frames
    bool orient_to_motion = true;                   // the picture turns to where the particle flies
    double alpha_start = 1, alpha_middle = 1, alpha_end = 0;  // linear in between
    Colour colour = c_white;
};

class ParticleSystem {
public:
    explicit ParticleSystem(int depth) : depth_(depth) {}
    int depth() const { return depth_; }
    void set_depth(int depth) { depth_ = depth; }

    void burst_rect(const ParticleType& type, double x1, double y1, double x2, double y2, int count,
                    Random& rng);
    void burst_line(const ParticleType& type, double x1, double y1, double x2, double y2, int count,
                    Random& rng);
    void step();
    void draw(Draw& draw) const;
    int count() const { return static_cast<int>(particles_.size()); }
    void clear() { particles_.clear(); }

private:
    struct Particle {
        double x, y, hspeed, vspeed, speed_change, size, angle;
        double gravity_x, gravity_y;
        int frame, age, life;
        SpriteId sprite;
        Colour colour;
        double alpha_start, alpha_middle, alpha_end;
        bool orient;
    };
    void emit(const ParticleType& type, double x, double y, Random& rng);
    int depth_;
    std::vector<Particle> particles_;
};

}  // namespace eng
