#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>
#include <unordered_map>

namespace eng {

namespace {

constexpr float kStepSeconds = 1.0f / frames_per_second;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D's own default (FLT_MAX) turns the unused upper-limit bias into infinity; a finite
// length far beyond any room keeps the rope a plain spring without that.
constexpr float kRopeMaxMetres = 1.0e4f;

// Room y grows downward and Box2D's y axis is taken as the room's, so a turn that looks
// counter-clockwise on screen is a negative Box2D angle.
float box2d_angle(double degrees_ccw) { return static_cast<float>(-degrees_ccw * std::numbers::pi / 180.0); }
double degrees_ccw(float box2d_radians) { return -box2d_radians * 180.0 / std::numbers::pi; }

b2BodyType box2d_type(BodyType type) {
    switch (type) {
        case BodyType::static_body: return b2_staticBody;
        case BodyType::kinematic: return b2_kinematicBody;
        case BodyType::dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}

struct Scale {
    double ppm;
    b2Vec2 metres(Vec2 px) const { return {static_cast<float>(px.x / ppm), static_cast<float>(px.y / ppm)}; }
    float metres(double px) const { return static_cast<float>(px / ppm); }
    Vec2 pixels(b2Vec2 m) const { return {m.x * ppm, m.y * ppm}; }
};

// Forces and impulses stay in Box2D's units; only their direction shares the room's axes.
b2Vec2 box2d_vec(Vec2 v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

double spring_stiffness(double mass, double frequency_hz) {
    const double omega = 2.0 * std::numbers::pi * frequency_hz;
    return mass * omega * omega;
}
double spring_damping(double mass, double frequency_hz, double damping_ratio) {
    return 2.0 * mass * damping_ratio * 2.0 * std::numbers::pi * frequency_hz;
}

Id owner_of(b2Fixture* fixture) { return static_cast<Id>(fixture->GetBody()->GetUserData().pointer); }

// Process-wide, like instance ids, so a handle kept from a room left behind cannot name a
// body of the next room's world that happens to sit in the same slot.
std::uint64_t next_body_generation() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

// Box2D frees the joints of a destroyed body on its own; the game may still hold handles to
// them, so liveness is tracked here and a serial tells an old handle from a new joint that
// happens to reuse the address.
class PhysicsWorld::JointRegistry : public b2DestructionListener {
public:
    template <class Kind>
    JointHandle<Kind> add(b2Joint* joint) {
        live_[joint] = ++last_serial_;
        return {joint, last_serial_};
    }
    bool alive(b2Joint* joint, std::uint64_t serial) const {
        auto it = live_.find(joint);
        return it != live_.end() && it->second == serial;
    }
    // True when the handle still names a live joint, which is then forgotten.
    bool release(b2Joint* joint, std::uint64_t serial) {
        auto it = live_.find(joint);
        if (it == live_.end() || it->second != serial) return false;
        live_.erase(it);
        return true;
    }
    void SayGoodbye(b2Joint* joint) override { live_.erase(joint); }
    void SayGoodbye(b2Fixture*) override {}

private:
    std::unordered_map<b2Joint*, std::uint64_t> live_;
    std::uint64_t last_serial_ = 0;
};

PhysicsWorld::PhysicsWorld(double pixels_per_metre, double gravity_px_per_s2)
    : ppm_(pixels_per_metre),
      joints_(std::make_unique<JointRegistry>()),
      world_(
          std::make_unique<b2World>(b2Vec2(0.0f, static_cast<float>(gravity_px_per_s2 / pixels_per_metre)))) {
    world_->SetDestructionListener(joints_.get());
}

PhysicsWorld::~PhysicsWorld() = default;

Body PhysicsWorld::create_body(const BodyDef& def) {
    const Scale scale{ppm_};
    b2BodyDef bd;
    bd.type = box2d_type(def.type);
    bd.position = scale.metres(Vec2{def.x, def.y});
    bd.angle = box2d_angle(def.angle);
    bd.linearDamping = static_cast<float>(def.linear_damping);
    bd.angularDamping = static_cast<float>(def.angular_damping);
    bd.fixedRotation = def.fixed_rotation;
    bd.bullet = def.bullet;
    bd.userData.pointer = static_cast<std::uintptr_t>(def.owner);
    b2Body* body = world_->CreateBody(&bd);

    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fd;
    if (def.shape.kind == Shape::Kind::circle) {
        circle.m_radius = scale.metres(def.shape.radius);
        fd.shape = &circle;
    } else {
        box.SetAsBox(scale.metres(def.shape.w / 2), scale.metres(def.shape.h / 2));
        fd.shape = &box;
    }
    fd.density = static_cast<float>(def.density);
    fd.friction = static_cast<float>(def.friction);
    fd.restitution = static_cast<float>(def.restitution);
    fd.isSensor = def.sensor;
    fd.filter.categoryBits = def.category;
    fd.filter.maskBits = def.collides_with;
    body->CreateFixture(&fd);

    std::uint32_t slot;
    if (free_slots_.empty()) {
        slot = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
    } else {
        slot = free_slots_.back();
        free_slots_.pop_back();
    }
    const std::uint64_t generation = next_body_generation();
    bodies_[slot] = {body, generation};
    return {slot, generation, def.type == BodyType::static_body};
}

void PhysicsWorld::destroy_body(Body& body) {
    if (b2Body* b = live(body)) {
        world_->DestroyBody(b);
        bodies_[body.slot] = {};
        free_slots_.push_back(body.slot);
    }
    body = {};
}

bool PhysicsWorld::alive(Body b) const { return live(b) != nullptr; }

Vec2 PhysicsWorld::position(Body b) const {
    const b2Body* body = live(b);
    return body ? Scale{ppm_}.pixels(body->GetPosition()) : Vec2{};
}

void PhysicsWorld::set_position(Body b, Vec2 p) {
    b2Body* body = live(b);
    if (!body) return;
    body->SetTransform(Scale{ppm_}.metres(p), body->GetAngle());
    body->SetAwake(true);
}

double PhysicsWorld::angle(Body b) const {
    const b2Body* body = live(b);
    return body ? degrees_ccw(body->GetAngle()) : 0;
}

Vec2 PhysicsWorld::velocity(Body b) const {
    const b2Body* body = live(b);
    return body ? Scale{ppm_}.pixels(body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::set_velocity(Body b, Vec2 v) {
    if (b2Body* body = live(b)) body->SetLinearVelocity(Scale{ppm_}.metres(v));
}

double PhysicsWorld::mass(Body b) const {
    const b2Body* body = live(b);
    return body ? body->GetMass() : 0;
}

void PhysicsWorld::apply_force(Body b, Vec2 force, Vec2 at) {
    if (b2Body* body = live(b)) body->ApplyForce(box2d_vec(force), Scale{ppm_}.metres(at), true);
}

void PhysicsWorld::apply_impulse(Body b, Vec2 impulse, Vec2 at) {
    if (b2Body* body = live(b)) body->ApplyLinearImpulse(box2d_vec(impulse), Scale{ppm_}.metres(at), true);
}

void PhysicsWorld::set_enabled(Body b, bool enabled) {
    if (b2Body* body = live(b)) body->SetEnabled(enabled);
}

bool PhysicsWorld::enabled(Body b) const {
    const b2Body* body = live(b);
    return body && body->IsEnabled();
}

bool PhysicsWorld::awake_and_enabled(Body b) const {
    const b2Body* body = live(b);
    return body && body->IsAwake() && body->IsEnabled();
}

Rope PhysicsWorld::rope(Body a, Body b, double frequency_hz, double damping_ratio) {
    b2Body* body_a = live(a);
    b2Body* body_b = live(b);
    if (!body_a || !body_b) return {};
    b2DistanceJointDef jd;
    jd.Initialize(body_a, body_b, body_a->GetWorldCenter(), body_b->GetWorldCenter());
    jd.length = std::max(jd.length, b2_linearSlop);
    jd.minLength = 0.0f;
    jd.maxLength = kRopeMaxMetres;
    // Against a's mass alone: b2LinearStiffness would use the reduced mass, and a light hook
    // would then make a weak rope.
    jd.stiffness = static_cast<float>(spring_stiffness(body_a->GetMass(), frequency_hz));
    jd.damping = static_cast<float>(spring_damping(body_a->GetMass(), frequency_hz, damping_ratio));
    jd.collideConnected = false;
    return joints_->add<RopeKind>(world_->CreateJoint(&jd));
}

void PhysicsWorld::tune_rope(Rope rope, double frequency_hz, double damping_ratio) {
    if (!joints_->alive(rope.ptr, rope.serial)) return;
    // Only rope() makes a Rope, and it makes distance joints.
    auto* joint = static_cast<b2DistanceJoint*>(rope.ptr);
    const double mass = joint->GetBodyA()->GetMass();
    joint->SetStiffness(static_cast<float>(spring_stiffness(mass, frequency_hz)));
    joint->SetDamping(static_cast<float>(spring_damping(mass, frequency_hz, damping_ratio)));
}

Weld PhysicsWorld::weld(Body a, Body b, Vec2 anchor) {
    b2Body* body_a = live(a);
    b2Body* body_b = live(b);
    if (!body_a || !body_b) return {};
    b2WeldJointDef jd;
    jd.Initialize(body_a, body_b, Scale{ppm_}.metres(anchor));
    jd.stiffness = 0.0f;
    jd.damping = 0.0f;
    jd.collideConnected = false;
    return joints_->add<WeldKind>(world_->CreateJoint(&jd));
}

void PhysicsWorld::release_joint(b2Joint* joint, std::uint64_t serial) {
    if (joints_->release(joint, serial)) world_->DestroyJoint(joint);
}

void PhysicsWorld::set_update_rate(int steps_per_second) { rate_ = steps_per_second; }

int PhysicsWorld::update_rate() const { return rate_; }

void PhysicsWorld::step() {
    contacts_.clear();
    if (rate_ == 0) return;
    world_->Step(kStepSeconds, kVelocityIterations, kPositionIterations);

    const Scale scale{ppm_};
    for (b2Contact* c = world_->GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        Contact out;
        out.a = owner_of(c->GetFixtureA());
        out.b = owner_of(c->GetFixtureB());
        // Box2D leaves a sensor's manifold empty, so sensors report no points.
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        out.points = c->GetManifold()->pointCount;
        for (int i = 0; i < out.points; ++i) out.point[i] = scale.pixels(manifold.points[i]);
        contacts_.push_back(out);
    }
}

const std::vector<Contact>& PhysicsWorld::contacts() const { return contacts_; }

int PhysicsWorld::body_count() const { return world_->GetBodyCount(); }

}  // namespace eng
