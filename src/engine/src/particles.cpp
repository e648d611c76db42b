/*
 * Simulates short-lived sprites. emit() and the bursts add particles with randomly drawn
 * properties, step() moves, ages and removes them, and draw() passes the rest on with an alpha
 * taken from their age. Each particle carries the settings it needs from its type, so later steps
 * do not look at the type again.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr double radians_per_degree = std::numbers::pi / 180;

// Degrees counter-clockwise with y pointing down the screen.
Vec2 along(double degrees, double length) {
    const double a = degrees * radians_per_degree;
    return {length * std::cos(a), -length * std::sin(a)};
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// The order of the draws is part of the replay format: changing it changes every recorded run.
void ParticleSystem::emit(const ParticleType& type, double x, double y, Random& rng) {
    const double size = rng.real(type.size_min, type.size_max);
    const double speed = rng.real(type.speed_min, type.speed_max);
    const double direction = rng.real(type.direction_min, type.direction_max);
    const int life = rng.integer(type.life_min, std::max(type.life_min, type.life_max));
    const int frame = rng.integer(0, std::max(1, type.sprite_frames) - 1);
    // Returns only after all the draws, so a particle that is not kept uses up the same random
    // numbers as one that is.
    if (life <= 0) return;  // would die before it is ever drawn
    const Vec2 velocity = along(direction, speed);
    const Vec2 gravity = along(type.gravity_direction, type.gravity);
    particles_.push_back({.x = x,
                          .y = y,
                          .hspeed = velocity.x,
                          .vspeed = velocity.y,
                          .speed_change = type.speed_change,
                          .size = size,
                          .angle = direction,
                          .gravity_x = gravity.x,
                          .gravity_y = gravity.y,
                          .frame = frame,
                          .age = 0,
                          .life = life,
                          .sprite = type.sprite,
                          .colour = type.colour,
                          .alpha_start = type.alpha_start,
                          .alpha_middle = type.alpha_middle,
                          .alpha_end = type.alpha_end,
                          .orient = type.orient_to_motion});
}

void ParticleSystem::burst_rect(const ParticleType& type, double x1, double y1, double x2, double y2,
                                int count, Random& rng) {
    for (int i = 0; i < count; ++i) {
        // Drawn into locals because C++ does not fix the order in which arguments are evaluated,
        // and x must come first on every platform.
        const double x = rng.real(x1, x2);
        const double y = rng.real(y1, y2);
        emit(type, x, y, rng);
    }
}

void ParticleSystem::burst_line(const ParticleType& type, double x1, double y1, double x2, double y2,
                                int count, Random& rng) {
    for (int i = 0; i < count; ++i) {
        // One draw serves both coordinates, which keeps the point on the line.
        const double t = rng.real(0, 1);
        emit(type, lerp(x1, x2, t), lerp(y1, y2, t), rng);
    }
}

void ParticleSystem::step() {
    for (auto& p : particles_) {
        // The speed changes along the current heading; `angle` remembers that heading even
        // while the particle stands still, so a particle that starts at rest can speed up.
        const double speed = std::hypot(p.hspeed, p.vspeed);
        // Stops at zero so that slowing down never reverses a particle: speed 1 with a change of
        // -1.5 gives 0.
        const double changed = std::max(0.0, speed + p.speed_change);
        if (speed > 0) {
            p.hspeed *= changed / speed;
            p.vspeed *= changed / speed;
        } else {
            const Vec2 v = along(p.angle, changed);
            p.hspeed = v.x;
            p.vspeed = v.y;
        }
        // Gravity is added after the speed change and before the move, so it already counts in
        // this step.
        p.hspeed += p.gravity_x;
        p.vspeed += p.gravity_y;
        p.x += p.hspeed;
        p.y += p.vspeed;
        // The inverse of along(). Skipped at rest, where atan2 would reset the remembered heading
        // to 0.
        if (p.hspeed != 0 || p.vspeed != 0) p.angle = std::atan2(-p.vspeed, p.hspeed) / radians_per_degree;
        ++p.age;
    }
    // With a life of 3 a particle can be drawn at ages 0, 1 and 2 and goes in its third step.
    // Those left have age below life, which keeps t in draw() under 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::draw(Draw& draw) const {
    if (!draw.rendering()) return;
    for (const auto& p : particles_) {
        // emit() keeps no particle with a life of 0, so the division holds. At age 2 of 10, t is
        // 0.2 and alpha is 40% of the way from start to middle; at age 5 it is exactly the middle
        // value.
        const double t = static_cast<double>(p.age) / p.life;
        const double alpha = t < 0.5 ? lerp(p.alpha_start, p.alpha_middle, t * 2)
                                     : lerp(p.alpha_middle, p.alpha_end, t * 2 - 1);
        draw.sprite(p.sprite, p.frame, p.x, p.y, p.size, p.size, p.orient ? p.angle : 0, p.colour, alpha);
    }
}

}  // namespace eng
