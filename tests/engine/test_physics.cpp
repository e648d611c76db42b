/*
 * Drives a PhysicsWorld frame by frame and checks the motion, joints, collisions and contact
 * reports it gives back in pixels. The fixture holds a fresh world for each test; a test places
 * bodies in it, alternates commands with step() and reads the state back through the handles.
 * Positions are body centres and y grows downwards, so upward speeds, forces and impulses are
 * negative. Many limits are plain numbers worked out from the constants below, so a change to the
 * scale, gravity or a radius means working them out again.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using namespace eng;

namespace {

constexpr double kPixelsPerMetre = 32;
// With 32 px to the metre this is 1600 / 32 = 50 m/s^2, the figure behind the literal 50 in the
// tests that push with a force.
constexpr double kGravity = 1600;  // px/s^2
constexpr double kHeroRadius = 28;
constexpr double kHookRadius = 4;
constexpr int kFramesPerSecond = 60;
// A damping of 1 is critical: the spring returns to rest as fast as it can without swinging past,
// which the overshoot check in RopeTest relies on.
constexpr double kRopeHz = 2, kRopeDamping = 1;
// The hero's id must stay the smaller one, because ContactTest sorts a contact's two ids and
// expects the hero first.
constexpr Id kHeroId = 1, kOtherId = 2;

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsWorld world{kPixelsPerMetre, kGravity};

    // The owner is the id that contact reports carry, so bodies that should be told apart there
    // need different ones.
    Body make(BodyType type, Vec2 at, Shape shape, Id owner = kOtherId) {
        return world.create_body({.type = type, .x = at.x, .y = at.y, .shape = shape, .owner = owner});
    }
    Body hero(Vec2 at) { return make(BodyType::dynamic, at, Shape::circle(kHeroRadius), kHeroId); }
    // Light and small, and flagged as a bullet, Box2D's mark for fast bodies whose path should be
    // swept for hits. It is given no owner.
    Body hook(Vec2 at) {
        return world.create_body({.type = BodyType::dynamic,
                                  .x = at.x,
                                  .y = at.y,
                                  .shape = Shape::circle(kHookRadius),
                                  .bullet = true});
    }
    // One step stands for one frame, so kFramesPerSecond frames make one simulated second at the
    // normal update rate.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.step();
    }
};

// ---- units -------------------------------------------------------------------------------

TEST_F(PhysicsTest, FallsUnderGravityInPixels) {
    Body ball = hero({192, 300});
    world.set_velocity(ball, {120, 0});
    run(kFramesPerSecond);
    EXPECT_NEAR(world.velocity(ball).y, kGravity, 0.5);
    // A stepped integration lands slightly off the exact 800 px: one velocity-first step per frame
    // would give 1600 / 3600 * (60 * 61 / 2), about 813 px. The 2% slack, 32 px, covers that.
    EXPECT_NEAR(world.position(ball).y - 300, kGravity / 2, kGravity * 0.02);  // g·t²/2, t = 1 s
    EXPECT_NEAR(world.position(ball).x - 192, 120, 0.01);
}

TEST_F(PhysicsTest, UpwardForceOfFiftyTimesMassHoldsABodyAgainstGravity) {
    Body h = hook({100, 100});
    for (int i = 0; i < kFramesPerSecond; ++i) {
        // Forces are in newtons while positions are in pixels: holding a body up takes mass * 50
        // m/s^2. Box2D drops a force once a step has used it, so it is applied again before each
        // one.
        world.apply_force(h, {0, -50 * world.mass(h)}, world.position(h));
        world.step();
    }
    EXPECT_NEAR(world.position(h).y, 100, 0.01);
}

TEST_F(PhysicsTest, ImpulseInNewtonSecondsChangesSpeedInPixels) {
    Body ball = hero({192, 300});
    // No step follows, so the new speed must be readable at once: 1 m/s is 32 px/s.
    world.apply_impulse(ball, {world.mass(ball) * 1.0, 0}, world.position(ball));  // +1 m/s
    EXPECT_NEAR(world.velocity(ball).x, kPixelsPerMetre, 1e-3);
}

TEST_F(PhysicsTest, AnglesTurnCounterClockwiseOnScreen) {
    Body box = world.create_body(
        {.type = BodyType::dynamic, .x = 192, .y = 300, .angle = 30, .shape = Shape::box(32, 32)});
    EXPECT_NEAR(world.angle(box), 30, 1e-4);
    // Lifting the right-hand side (towards smaller y) turns it counter-clockwise on screen.
    world.apply_impulse(box, {0, -1}, {world.position(box).x + 16, world.position(box).y});
    // The impulse changes just the spin; the angle follows when the world steps.
    world.step();
    EXPECT_GT(world.angle(box), 30);
}

// ---- moving bodies by hand ---------------------------------------------------------------

TEST_F(PhysicsTest, SetPositionTeleportsKeepingVelocityAndWakesASleeper) {
    Body floor = make(BodyType::static_body, {192, 500}, Shape::box(384, 32));
    // The floor's top is 500 - 32 / 2 = 484, so a centre one radius above it puts the ball exactly
    // on the surface.
    Body ball = hero({192, 484 - kHeroRadius});
    run(2 * kFramesPerSecond);  // long enough for Box2D to put the ball to sleep

    world.set_position(ball, {192, 200});
    // Ten frames are 1/6 s, in which a free fall covers about 1600 / 2 / 36 = 22 px. Passing 205
    // therefore proves the ball woke up without depending on the exact distance.
    run(10);
    EXPECT_GT(world.position(ball).y, 205) << "a sleeping body must fall once moved";

    world.set_velocity(ball, {50, -60});
    // Moved after the velocity is set and read back without a step, so any change in speed could
    // come from the move alone.
    world.set_position(ball, {100, 100});
    EXPECT_NEAR(world.position(ball).x, 100, 1e-3);
    EXPECT_NEAR(world.position(ball).y, 100, 1e-3);
    EXPECT_NEAR(world.velocity(ball).x, 50, 1e-3);
    EXPECT_NEAR(world.velocity(ball).y, -60, 1e-3);

    world.set_position(floor, {192, 500 - 4096});  // walls are recycled upwards like this
    EXPECT_NEAR(world.position(floor).y, 500 - 4096, 1e-2);
}

TEST_F(PhysicsTest, UpdateRateZeroFreezesTheWorld) {
    make(BodyType::static_body, {192, 500}, Shape::box(384, 32));
    Body resting = hero({100, 484 - kHeroRadius});
    Body flying = hero({300, 200});
    world.set_velocity(flying, {0, -300});
    world.step();
    // Makes sure the resting ball does report a contact while time runs; otherwise the empty list
    // expected below would prove nothing.
    ASSERT_FALSE(world.contacts().empty());

    world.set_update_rate(0);
    const Vec2 frozen = world.position(flying);
    run(10);
    EXPECT_EQ(world.update_rate(), 0);
    // Exact equality is meant: a frozen world must not move the body even by a rounding error.
    EXPECT_EQ(world.position(flying).x, frozen.x);
    EXPECT_EQ(world.position(flying).y, frozen.y);
    EXPECT_TRUE(world.contacts().empty());

    world.set_update_rate(kFramesPerSecond);
    world.step();
    // The upward speed must survive the freeze. One step of gravity takes 1600 / 60, about 27
    // px/s, off the initial 300, so the ball is still rising when time resumes.
    EXPECT_LT(world.position(flying).y, frozen.y);
    EXPECT_NEAR(world.position(resting).y, 484 - kHeroRadius, 1);
}

TEST_F(PhysicsTest, DisabledBodyLeavesTheSimulationUntilEnabled) {
    Body ball = hero({192, 300});
    world.set_enabled(ball, false);
    EXPECT_FALSE(world.enabled(ball));
    run(10);
    // Can be compared exactly because 300 px is 9.375 m, which a binary float holds without
    // rounding.
    EXPECT_EQ(world.position(ball).y, 300);

    world.set_enabled(ball, true);
    EXPECT_TRUE(world.enabled(ball));
    run(10);
    EXPECT_GT(world.position(ball).y, 300);
}

// ---- ropes and welds ---------------------------------------------------------------------

double rope_sag() {
    const double omega = 2 * std::numbers::pi * kRopeHz;
    return kGravity / (omega * omega);
}

// Two ways to hold the rope's far end at the same point: directly on an immovable body, or on a
// light dynamic hook that is itself welded to one.
enum class RopeAnchor { kinematic_body, hook_welded_to_kinematic_block };

class RopeTest : public PhysicsTest, public ::testing::WithParamInterface<RopeAnchor> {};

// The rope's strength must come from the hero's mass alone, whatever light hook it ends on.
TEST_P(RopeTest, HangsTheHeroAtRestLengthPlusSagWithoutBouncing) {
    const Vec2 anchor{192, 200};
    Body end;
    if (GetParam() == RopeAnchor::kinematic_body) {
        end = make(BodyType::kinematic, anchor, Shape::box(32, 32));
    } else {
        // Centred 32 px above the anchor and 64 px high, the block has its underside exactly at
        // the anchor, where the hook is welded on.
        Body block = make(BodyType::kinematic, {anchor.x, anchor.y - 32}, Shape::box(64, 64));
        end = hook(anchor);
        world.weld(end, block, anchor);
    }
    Body h = hero({192, 300});
    world.rope(h, end, kRopeHz, kRopeDamping);

    // The rope's rest length is the 100 px between the two centres when it is made, so the hero
    // settles one sag below its start, near 310.1.
    const double rest_y = 300 + rope_sag();
    double lowest = 0;
    for (int i = 0; i < 3 * kFramesPerSecond; ++i) {
        world.step();
        // The lowest point on screen is the largest y, hence max and a start of 0.
        lowest = std::max(lowest, world.position(h).y);
    }
    EXPECT_NEAR(world.position(h).y, rest_y, 0.5);
    EXPECT_NEAR(world.position(h).x, 192, 0.01);
    EXPECT_LT(lowest, rest_y + 1.5) << "overshoot";
}

INSTANTIATE_TEST_SUITE_P(Anchors, RopeTest,
                         ::testing::Values(RopeAnchor::kinematic_body,
                                           RopeAnchor::hook_welded_to_kinematic_block),
                         [](const auto& info) {
                             return info.param == RopeAnchor::kinematic_body
                                        ? "kinematic_body"
                                        : "hook_welded_to_kinematic_block";
                         });

TEST_F(PhysicsTest, RopeIsASpringNotARod) {
    Body anchor = make(BodyType::kinematic, {192, 200}, Shape::box(32, 32));
    Body h = hero({192, 300});
    world.rope(h, anchor, kRopeHz, kRopeDamping);
    world.set_velocity(h, {0, -1200});  // flung towards the anchor: a rod would stop it dead
    // Six frames are 0.1 s. Critically damped at 2 Hz, the spring leaves the hero roughly 30 px
    // above its start by then, which clears the 20 px asked for.
    run(6);
    EXPECT_LT(world.position(h).y, 300 - 20);
}

TEST_F(PhysicsTest, TwoRopesToTheWallsHoldTheHeroStill) {
    Body left = make(BodyType::kinematic, {0, 200}, Shape::box(32, 32));
    Body right = make(BodyType::kinematic, {384, 200}, Shape::box(32, 32));
    Body h = hero({192, 300});
    world.rope(h, left, kRopeHz, kRopeDamping);
    world.rope(h, right, kRopeHz, kRopeDamping);
    run(3 * kFramesPerSecond);
    const Vec2 settled = world.position(h);
    run(kFramesPerSecond);
    EXPECT_NEAR(world.position(h).x, 192, 0.1);
    EXPECT_NEAR(world.position(h).y, settled.y, 0.1);
    EXPECT_LT(std::hypot(world.velocity(h).x, world.velocity(h).y), 1);
    // Each rope runs 192 px across and 100 px up, so just 0.46 of its pull is vertical and the
    // hero may sink further than on a single upright rope. Twice that rope's sag, about 20 px, is
    // the limit.
    EXPECT_LT(settled.y, 300 + 2 * rope_sag());
}

TEST_F(PhysicsTest, WeldCarriesTheBodyAlongWithAKinematicBlock) {
    Body block = make(BodyType::kinematic, {100, 300}, Shape::box(64, 64));
    world.set_velocity(block, {120, 0});
    // Sits on the block's right edge, 100 + 32. One second at 120 px/s carries it to 252, while an
    // unwelded hook would have fallen about 800 px.
    Body h = hook({132, 300});
    world.weld(h, block, {132, 300});
    run(kFramesPerSecond);
    EXPECT_NEAR(world.position(h).x, 252, 1);
    EXPECT_NEAR(world.position(h).y, 300, 1);
}

TEST_F(PhysicsTest, JointHandlesOutliveTheirBodiesSafely) {
    Body h = hero({192, 300});
    Body first = make(BodyType::kinematic, {192, 200}, Shape::box(32, 32));
    Rope gone = world.rope(h, first, kRopeHz, kRopeDamping);
    Rope stale = gone;
    // Takes the rope down with the body, so both rope handles now name a joint that no longer
    // exists.
    world.destroy_body(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(world.body_count(), 1);
    world.destroy_joint(gone);
    EXPECT_FALSE(gone);

    // A newer rope may reuse the freed address; the old handle must not reach it.
    Body second = make(BodyType::kinematic, {192, 200}, Shape::box(32, 32));
    Rope held = world.rope(h, second, kRopeHz, kRopeDamping);
    // Had the old joint's memory been released twice, the allocator could hand the same block to
    // two ropes in a row. Making a second rope brings that to light as equal addresses.
    Rope spare = world.rope(h, second, kRopeHz, kRopeDamping);
    ASSERT_NE(spare.ptr, held.ptr) << "a joint destroyed with its body was freed again";
    // Must go before the sag is measured: two ropes side by side would share the weight and halve
    // the sag to about 5 px.
    world.destroy_joint(spare);
    Rope copy = held;
    world.destroy_joint(stale);
    run(kFramesPerSecond);
    EXPECT_NEAR(world.position(h).y, 300 + rope_sag(), 1) << "the newer rope was destroyed";

    world.destroy_joint(held);
    world.destroy_joint(copy);  // already destroyed through the other handle
    Rope empty;
    world.destroy_joint(empty);
    run(kFramesPerSecond);
    // With no rope left the hero falls about 800 px in the second, far beyond 400.
    EXPECT_GT(world.position(h).y, 400);
}

// A spring setting means nothing to a weld, so asking for one must not compile.
template <class J>
concept TunesAsRope = requires(PhysicsWorld& w, J joint) {
    w.tune_rope(joint, kRopeHz, kRopeDamping);
};
// Guards the check below: if the expression in the concept were malformed, it would reject Weld
// for the wrong reason, and Rope along with it.
static_assert(TunesAsRope<Rope>);
static_assert(!TunesAsRope<Weld>);

TEST_F(PhysicsTest, ABodyHandleReadsAsGoneOnceItsBodyIsAndReachesNoNewerOne) {
    Body h = hero({192, 300});
    Body kept = h;  // as another instance may hold it
    // Clears the handle passed in, but a copy held elsewhere is untouched; whoever holds one has
    // to ask alive().
    world.destroy_body(h);
    EXPECT_FALSE(h);
    EXPECT_FALSE(world.alive(kept));

    // A newer body may take the freed place.
    Body newer = make(BodyType::dynamic, {50, 60}, Shape::circle(8));
    ASSERT_TRUE(world.alive(newer));
    // Commands through the dead handle must do nothing. No step runs before the newer body is
    // read, so gravity cannot blur the result and its speed must be exactly 0.
    world.set_position(kept, {300, 300});
    world.set_velocity(kept, {900, 900});
    world.apply_force(kept, {50, 50}, {300, 300});
    world.apply_impulse(kept, {50, 50}, {300, 300});
    world.set_enabled(kept, false);
    EXPECT_NEAR(world.position(newer).x, 50, 1e-4);
    EXPECT_NEAR(world.position(newer).y, 60, 1e-4);
    EXPECT_EQ(world.velocity(newer).x, 0);
    EXPECT_TRUE(world.enabled(newer));

    // Reads through a dead handle give zero or false instead of failing.
    EXPECT_EQ(world.position(kept).x, 0);
    EXPECT_EQ(world.velocity(kept).y, 0);
    EXPECT_EQ(world.mass(kept), 0);
    EXPECT_FALSE(world.enabled(kept));
    EXPECT_FALSE(world.may_have_moved(kept));
    // A joint with either end gone yields an empty handle; the rope has the dead body first, the
    // weld has it second.
    EXPECT_FALSE(world.rope(kept, newer, kRopeHz, kRopeDamping));
    EXPECT_FALSE(world.weld(newer, kept, {50, 60}));
    world.destroy_body(kept);
    EXPECT_EQ(world.body_count(), 1);
    EXPECT_TRUE(world.alive(newer));

    // Nor does a handle from another world, such as a room left behind, name a body here.
    PhysicsWorld other{kPixelsPerMetre, kGravity};
    const Body elsewhere = other.create_body({.x = 10, .y = 10, .shape = Shape::circle(8)});
    EXPECT_FALSE(world.alive(elsewhere));
    EXPECT_FALSE(other.alive(newer));
}

// ---- collisions --------------------------------------------------------------------------

TEST_F(PhysicsTest, KinematicBodyIsNotPushedByADynamicOne) {
    Body block = make(BodyType::kinematic, {192, 300}, Shape::box(64, 64));
    world.set_velocity(block, {0, -100});
    Body heavy = world.create_body(
        {.type = BodyType::dynamic, .x = 192, .y = 450, .shape = Shape::circle(kHeroRadius), .density = 100});
    world.set_velocity(heavy, {0, -2000});
    run(kFramesPerSecond / 2);
    EXPECT_NEAR(world.position(block).x, 192, 1e-3);
    // Half a second at 100 px/s is 50 px: the block keeps to its course although a dense body hits
    // it from below at twenty times its speed.
    EXPECT_NEAR(world.position(block).y, 300 - 50, 1e-2);
    EXPECT_NEAR(world.velocity(block).y, -100, 1e-3);
    // Touching centres lie 32 + 28 = 60 px apart; 1 px of overlap is allowed.
    EXPECT_GT(world.position(heavy).y, world.position(block).y + 32 + kHeroRadius - 1);
}

// The game tells a crushed hero by its overlap with a block: the solver must give way.
TEST_F(PhysicsTest, HeroSqueezedBetweenKinematicAndStaticBlocksPenetratesThem) {
    const double floor_top = 484;
    make(BodyType::static_body, {192, floor_top + 16}, Shape::box(384, 32));
    Body h = hero({192, floor_top - kHeroRadius});
    Body press = make(BodyType::kinematic, {192, 380}, Shape::box(128, 32));
    world.set_velocity(press, {0, 120});
    // The underside goes from 396 to 456, leaving 28 px for a hero 56 px across.
    run(kFramesPerSecond / 2);  // its underside travels 60 px, to half a diameter above the floor
    world.set_velocity(press, {0, 0});
    run(10);

    // Positive values mean overlap. The 28 px that do not fit are shared between floor and press,
    // and each must show more than 4 even after ten frames at rest.
    const double into_floor = world.position(h).y + kHeroRadius - floor_top;
    const double into_press = world.position(press).y + 16 - (world.position(h).y - kHeroRadius);
    EXPECT_GT(into_floor, 4);
    EXPECT_GT(into_press, 4);
    // The hero must stay caught instead of being squeezed out sideways.
    EXPECT_NEAR(world.position(h).x, 192, 0.5);
}

// The parameter is the block's height in pixels.
class BulletTest : public PhysicsTest, public ::testing::WithParamInterface<double> {};

TEST_P(BulletTest, FastHookDoesNotPassThroughAKinematicBlock) {
    const double block_h = GetParam();
    Body block = make(BodyType::kinematic, {192, 300}, Shape::box(64, block_h));
    Body h = hook({192, 500});
    for (int i = 0; i < kFramesPerSecond / 2; ++i) {  // driven like a hook in flight
        // At 2000 px/s the hook covers about 33 px a step, more than the thin block's 8 px plus
        // its own 8 px diameter, so tests at the end positions alone could miss the hit.
        world.set_velocity(h, {0, -2000});
        world.apply_force(h, {0, -50 * world.mass(h)}, world.position(h));
        world.step();
    }
    EXPECT_GT(world.position(h).y, world.position(block).y + block_h / 2 + kHookRadius - 2);
}

INSTANTIATE_TEST_SUITE_P(BlockHeights, BulletTest, ::testing::Values(64.0, 8.0), [](const auto& info) {
    // The cast matters: to_string on a double gives "64.000000", and a dot is not allowed in a
    // test name.
    return "height_" + std::to_string(static_cast<int>(info.param));
});

// ---- contact reports ---------------------------------------------------------------------

struct ContactCase {
    const char* name;
    Shape shape;
    // A sensor reports the pair but does not collide, so its contact comes without points.
    bool sensor;
    // Bit mask of the categories this body collides with.
    std::uint16_t collides_with;
    double sink;  // pixels into the floor; below 0 it hovers
    std::size_t contacts;
    int points;
};

class ContactTest : public PhysicsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, ReportsTouchingPairsWithPointsInPixels) {
    const ContactCase& c = GetParam();
    constexpr double floor_top = 484;
    // The "masked_out" case clears this very bit with ~2, so the two must change together.
    constexpr std::uint16_t floor_bit = 2;
    world.create_body({.type = BodyType::static_body,
                       .x = 192,
                       .y = floor_top + 16,
                       .shape = Shape::box(384, 32),
                       .category = floor_bit,
                       .owner = kOtherId});
    const double half_height = c.shape.kind == Shape::Kind::circle ? c.shape.radius : c.shape.h / 2;
    // With a sink of 0 the shape's lower edge is at 484: a circle's centre is at 456, the 32 px
    // box's at 468.
    const double y = floor_top - half_height + c.sink;
    world.create_body({.type = BodyType::dynamic,
                       .x = 192,
                       .y = y,
                       .shape = c.shape,
                       .sensor = c.sensor,
                       .collides_with = c.collides_with,
                       .owner = kHeroId});
    // A single step drops a free body by about 1600 / 3600 = 0.44 px, too little to close the 2 px
    // gap of the hovering case.
    world.step();

    ASSERT_EQ(world.contacts().size(), c.contacts);
    // The list is empty here, so front() must not be reached.
    if (c.contacts == 0) return;
    const Contact& contact = world.contacts().front();
    // Which of the two bodies is reported as a is left open, so the ids are compared sorted.
    EXPECT_EQ(std::min(contact.a, contact.b), kHeroId);
    EXPECT_EQ(std::max(contact.a, contact.b), kOtherId);
    ASSERT_EQ(contact.points, c.points);
    for (int i = 0; i < contact.points; ++i) {
        EXPECT_NEAR(contact.point[i].y, floor_top, 1);
        // The box's corners lie 16 px to either side of 192; 1 px is added as slack.
        EXPECT_NEAR(contact.point[i].x, 192, 17);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactTest,
    ::testing::Values(ContactCase{"circle_on_box", Shape::circle(kHeroRadius), false, 0xFFFF, 0, 1, 1},
                      ContactCase{"box_on_box", Shape::box(32, 32), false, 0xFFFF, 0, 1, 2},
                      ContactCase{"sensor", Shape::circle(kHeroRadius), true, 0xFFFF, 4, 1, 0},
                      ContactCase{"masked_out", Shape::circle(kHeroRadius), false, 0xFFFF & ~2, 0, 0, 0},
                      // Close enough for Box2D to track the pair, yet not touching.
                      ContactCase{"hovering", Shape::circle(kHeroRadius), false, 0xFFFF, -2, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
