// Rigid bodies in pixels over Box2D 2.4.
//
//   PhysicsWorld world(kPixelsPerMetre, gravity_px_per_s2);
//   Body hero = world.create_body({.type = BodyType::dynamic, .x = 192, .y = 300,
//                                  .shape = Shape::circle(28), .owner = hero_id});
//   world.set_velocity(hero, {0, -1200});                   // pixels per second
//   Rope rope = world.rope(hero, hook, 2.0, 1.0);           // soft spring, 2 Hz, critically damped
//   Weld weld = world.weld(hook, block, anchor);            // rigid; no tune_rope for a weld
//   world.step();                                           // one frame, unless the update rate is 0
//   for (const Contact& c : world.contacts()) ...           // touching pairs after the step
//
// Forces are in the world's own units (kilogram-metre per second squared), so "50 x mass"
// is an acceleration of 50 m/s^2. Nothing here calls back into the game during a step.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/frame_rate.h"
#include "engine/types.h"

class b2World;
class b2Body;
class b2Joint;

namespace eng {

enum class BodyType { static_body, kinematic, dynamic };

struct Shape {
    enum class Kind { circle, box } kind = Kind::circle;
    double radius = 8;      // circle
    double w = 16, h = 16;  // box, full size in pixels
    static Shape circle(double r) { return {Kind::circle, r, 0, 0}; }
    static Shape box(double w, double h) { return {Kind::box, 0, w, h}; }
};

struct BodyDef {
    BodyType type = BodyType::dynamic;
    double x = 0, y = 0;  // pixels
    double angle = 0;     // degrees counter-clockwise
    Shape shape;
    double density = 1, friction = 0.2, restitution = 0;
    double linear_damping = 0, angular_damping = 0;
    bool sensor = false, fixed_rotation = false, bullet = false;
    std::uint16_t category = 1, collides_with = 0xFFFF;
    Id owner = no_id;  // reported back in contacts
};

// Handles keep Box2D out of the game. The owner of a body (a room instance) destroys it
// through the world; copies of the handle elsewhere then read as gone: the world's calls
// leave a gone body alone and report zero, false or an empty joint for it.
struct Body {
    std::uint32_t slot = 0;        // in the world's table of bodies
    std::uint64_t generation = 0;  // never reused in a process; 0 is no body at all
    bool fixed = false;            // static: only the game moves it, never a step
    explicit operator bool() const { return generation != 0; }  // made, maybe gone since
    friend bool operator==(const Body&, const Body&) = default;
};

// Ropes and welds are joints of different kinds with handles of their own, so what only
// a rope can do cannot be asked of a weld. The serial tells a stale handle from a newer joint
// that happens to reuse the address.
template <class Kind>
struct JointHandle {
    b2Joint* ptr = nullptr;
    std::uint64_t serial = 0;
    explicit operator bool() const { return ptr != nullptr; }
};
using Rope = JointHandle<struct RopeKind>;
using Weld = JointHandle<struct WeldKind>;

struct Contact {
    Id a = no_id, b = no_id;  // owners of the two bodies
    int points = 0;           // 0 for sensors
    Vec2 point[2];            // world positions in pixels
};

class PhysicsWorld {
public:
    PhysicsWorld(double pixels_per_metre, double gravity_px_per_s2);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Body create_body(const BodyDef& def);
    void destroy_body(Body& body);  // also destroys its joints; resets the handle
    bool alive(Body b) const;       // false once destroyed through any copy of the handle

    Vec2 position(Body b) const;        // pixels
    void set_position(Body b, Vec2 p);  // teleport, keeps velocity
    double angle(Body b) const;         // degrees counter-clockwise
    Vec2 velocity(Body b) const;        // pixels per second
    void set_velocity(Body b, Vec2 v);
    double mass(Body b) const;                          // kilograms
    void apply_force(Body b, Vec2 force, Vec2 at);      // world units, at a point in pixels
    void apply_impulse(Body b, Vec2 impulse, Vec2 at);  // world units, at a point in pixels
    void set_enabled(Body b, bool enabled);             // out of (or back in) the simulation
    bool enabled(Body b) const;
    // False for a body the last step cannot have moved: static, asleep or out of the simulation.
    bool may_have_moved(Body b) const { return !b.fixed && awake_and_enabled(b); }

    // A spring between the bodies' current positions whose rest length is their distance now.
    // Frequency and damping ratio are taken against the mass of a (the hero), as if b held
    // still, which is what a hook welded to an immovable block does.
    Rope rope(Body a, Body b, double frequency_hz, double damping_ratio);
    // Sets a rope's spring again, against a's mass as above; frequency 0 leaves it limp at
    // its rest length, like a line paid out, until it is tuned again.
    void tune_rope(Rope rope, double frequency_hz, double damping_ratio);
    // A rigid weld of a to b at the world point anchor (pixels), bodies not colliding.
    Weld weld(Body a, Body b, Vec2 anchor);
    // Safe on an empty or stale handle; resets it.
    template <class Kind>
    void destroy_joint(JointHandle<Kind>& joint) {
        release_joint(joint.ptr, joint.serial);
        joint = {};
    }

    void set_update_rate(int steps_per_second);  // frames_per_second runs, 0 freezes
    int update_rate() const;
    void step();  // one frame; refreshes contacts()
    const std::vector<Contact>& contacts() const;

    int body_count() const;

private:
    class JointRegistry;
    struct BodySlot {
        b2Body* ptr = nullptr;  // null while free
        std::uint64_t generation = 0;
    };
    b2Body* live(Body b) const {
        if (b.slot >= bodies_.size()) return nullptr;
        const BodySlot& s = bodies_[b.slot];
        return s.generation == b.generation ? s.ptr : nullptr;
    }
    bool awake_and_enabled(Body b) const;
    void release_joint(b2Joint* joint, std::uint64_t serial);

    double ppm_;
    int rate_ = frames_per_second;
    std::unique_ptr<JointRegistry> joints_;  // outlives world_, which reports to it
    std::unique_ptr<b2World> world_;
    std::vector<BodySlot> bodies_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<Contact> contacts_;
};

}  // namespace eng
