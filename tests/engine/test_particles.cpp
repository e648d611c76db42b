/*
 * Checks particle bursts by stepping a system, drawing it onto a software target and looking at
 * the pixels. The fixture loads small painted sprites and prepares a plain particle type, which
 * the tests copy and change one trait at a time. Bursts draw their random values from a seeded
 * generator, so a run can be repeated. Lifetimes are checked by count; motion, fading, turning and
 * frame choice are read from the picture.
 */
#include <gtest/gtest.h>

#include "draw_test_support.h"
#include "engine/particles.h"

namespace eng {
namespace {

using draw_support::Box;
using draw_support::Shot;
using draw_support::TempAssets;

constexpr int side = 200;

// Particles are seen the way a player sees them: drawn onto a software target.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        draw = Draw::create_software(side, side);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null draw.
        ASSERT_NE(draw, nullptr);
        assets.sprite("s_dot", 1, 2, 2, 1, 1, draw_support::opaque_white);
        assets.sprite("s_bar", 1, 10, 2, 0, 1, draw_support::opaque_white);
        // x runs across both frames side by side: columns 0 and 1 paint the red frame, 2 and 3 the
        // green one.
        assets.sprite("s_two", 2, 2, 2, 1, 1, [](int x, int) {
            return x < 2 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 255, 0, 255};
        });
        assets.load_into(*draw);
        still.sprite = draw->sprite_id("s_dot");
        // 100 steps outlast every test that keeps this life, so no particle dies halfway through
        // one.
        still.life_min = still.life_max = 100;
        still.alpha_end = 1;
    }
    Shot shot(const ParticleSystem& system) {
        draw->begin_frame(c_black, true);
        // The view has the target's size, so a particle's position is also its pixel position.
        // With the black background, whatever is lit comes from a particle.
        draw->set_view({0, 0, side, side});
        system.draw(*draw);
        draw->end_frame();
        return Shot(*draw, assets.dir());
    }

    TempAssets assets;
    std::unique_ptr<Draw> draw;
    ParticleType still;  // a dot that neither moves nor fades
    Random rng{3};
};

TEST_F(ParticleTest, BurstGivesCountParticlesThatAllDieByTheLongestLife) {
    ParticleType type = still;
    type.life_min = 5;
    type.life_max = 12;
    ParticleSystem system(0);
    system.burst_rect(type, 0, 0, 10, 10, 25, rng);
    // A burst of zero adds nothing, so the count stays at 25.
    system.burst_line(type, 0, 0, 10, 10, 0, rng);
    EXPECT_EQ(system.count(), 25);
    // Four steps, one short of the shortest life, so none may be gone yet; the loop after it
    // brings the total to 12, the longest life.
    for (int i = 0; i < type.life_min - 1; ++i) system.step();
    EXPECT_EQ(system.count(), 25);
    for (int i = type.life_min - 1; i < type.life_max; ++i) system.step();
    EXPECT_EQ(system.count(), 0);
}

TEST_F(ParticleTest, MotionFollowsSpeedDirectionAndGravity) {
    // Speed changes before the particle moves. Gravity 1 over ten steps moves it 1 + 2 + ... + 10
    // = 55 pixels, from 100 to 155; moving first would give 45. Slowing from 3 by 2 moves it 1,
    // then 0, so it ends at 99 and never turns back.
    const struct {
        const char* name;
        double speed, direction, speed_change, gravity, gravity_direction;
        int steps;
        double x, y;
    } cases[] = {
        {"gravity 270 pulls down", 0, 0, 0, 1, 270, 10, 100, 155},
        {"gravity 0 pulls right", 0, 0, 0, 1, 0, 10, 155, 100},
        {"direction 90 is up", 3, 90, 0, 0, 270, 5, 100, 85},
        {"slowing stops at zero", 3, 180, -2, 0, 270, 2, 99, 100},
        {"speeding up from rest keeps the direction", 0, 90, 1, 0, 270, 3, 100, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleType type = still;
        type.speed_min = type.speed_max = c.speed;
        type.direction_min = type.direction_max = c.direction;
        type.speed_change = c.speed_change;
        type.gravity = c.gravity;
        type.gravity_direction = c.gravity_direction;
        ParticleSystem system(0);
        system.burst_line(type, 100, 100, 100, 100, 1, rng);
        for (int i = 0; i < c.steps; ++i) system.step();
        // The 2 x 2 dot covers the pixels just left of and above its position.
        const Box box = shot(system).lit_box();
        ASSERT_FALSE(box.empty());
        // A dot at 100 lights pixels 99 and 100, and (99 + 100 + 1) / 2 gives 100 back.
        EXPECT_NEAR((box.x1 + box.x2 + 1) / 2.0, c.x, 0.5);
        EXPECT_NEAR((box.y1 + box.y2 + 1) / 2.0, c.y, 0.5);
    }
}

TEST_F(ParticleTest, BurstsStayInsideTheirRegionAndFillIt) {
    ParticleSystem rect(0), line(0);
    rect.burst_rect(still, 20, 30, 180, 90, 300, rng);
    line.burst_line(still, 20, 20, 180, 180, 150, rng);

    const Shot in_rect = shot(rect);
    const Box r = in_rect.lit_box();
    EXPECT_GE(r.x1, 19);
    EXPECT_LE(r.x2, 180);
    EXPECT_GE(r.y1, 29);
    EXPECT_LE(r.y2, 90);
    // The first limits keep the burst inside; these want it to come within about ten pixels of
    // each side, so a burst bunched in the middle fails.
    EXPECT_LT(r.x1, 30);
    EXPECT_GT(r.x2, 170);
    EXPECT_LT(r.y1, 40);
    EXPECT_GT(r.y2, 80);

    const Shot on_line = shot(line);
    const Box l = on_line.lit_box();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (on_line.lit(x, y)) {
                // Start and end lie on the diagonal x = y; the slack of 2 allows for the dot's own
                // width and for rounding.
                ASSERT_LE(std::abs(x - y), 2) << x << "," << y;
            }
    EXPECT_LT(l.x1, 30);
    EXPECT_GT(l.x2, 170);
}

TEST_F(ParticleTest, AlphaFadesThroughTheMiddleValue) {
    ParticleType type = still;
    type.sprite = draw->sprite_id("s_bar");
    type.life_min = type.life_max = 10;
    type.alpha_start = 1;
    type.alpha_middle = 0.5;
    type.alpha_end = 0;
    type.orient_to_motion = false;
    ParticleSystem system(0);
    system.burst_line(type, 100, 100, 100, 100, 1, rng);
    // White on black shows alpha as grey. Halfway through a life of 10 it is 0.5, or 128; at age 8
    // it is three fifths of the way from 0.5 to 0, so 0.2, or 51.
    const struct { int age, grey; } expected[] = {{0, 255}, {5, 128}, {8, 51}};
    int age = 0;
    for (const auto& e : expected) {
        for (; age < e.age; ++age) system.step();
        SCOPED_TRACE(::testing::Message() << "age " << e.age);
        EXPECT_TRUE(draw_support::near_colour(shot(system).at(105, 100),
                                              {Uint8(e.grey), Uint8(e.grey), Uint8(e.grey)}));
    }
}

TEST_F(ParticleTest, PictureTurnsToTheMotionWhenAsked) {
    // The bar points right from its origin when unturned.
    const struct {
        const char* name;
        bool orient;
        double speed, direction, gravity;
        int steps;
        int lit_x, lit_y, dark_x, dark_y;
    } cases[] = {
        {"flying up", true, 1, 90, 0, 0, 100, 95, 105, 100},
        {"not oriented", false, 1, 90, 0, 0, 105, 100, 100, 95},
        {"turned down by gravity", true, 0.001, 0, 2, 1, 100, 107, 105, 102},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleType type = still;
        type.sprite = draw->sprite_id("s_bar");
        type.orient_to_motion = c.orient;
        type.speed_min = type.speed_max = c.speed;
        type.direction_min = type.direction_max = c.direction;
        type.gravity = c.gravity;
        ParticleSystem system(0);
        system.burst_line(type, 100, 100, 100, 100, 1, rng);
        for (int i = 0; i < c.steps; ++i) system.step();
        const Shot picture = shot(system);
        EXPECT_TRUE(picture.lit(c.lit_x, c.lit_y));
        EXPECT_FALSE(picture.lit(c.dark_x, c.dark_y));
    }
}

TEST_F(ParticleTest, EachParticleGetsARandomFrame) {
    ParticleType type = still;
    type.sprite = draw->sprite_id("s_two");
    type.sprite_frames = 2;
    ParticleSystem system(0);
    // With sixty particles, a fair pick between two frames all but surely shows both.
    system.burst_rect(type, 10, 10, 190, 190, 60, rng);
    const Shot picture = shot(system);
    bool red = false, green = false;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            red |= picture.at(x, y).r > 200;
            green |= picture.at(x, y).g > 200;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    ParticleType type = still;
    type.size_min = 1;
    type.size_max = 3;
    type.speed_min = 0.5;
    type.speed_max = 3;
    type.direction_min = 0;
    type.direction_max = 360;
    type.gravity = 0.1;
    type.life_min = 10;
    type.life_max = 30;
    // Each run has its own generator and system, so neither the fixture's rng nor an earlier run
    // can affect the result.
    const auto run = [&](std::uint64_t seed) {
        Random random(seed);
        ParticleSystem system(0);
        system.burst_rect(type, 80, 80, 120, 120, 40, random);
        // Twelve steps fall between the shortest life of 10 and the longest of 30, so random
        // lifetimes can show in the count too.
        for (int i = 0; i < 12; ++i) system.step();
        const Shot picture = shot(system);
        std::vector<Uint8> pixels;
        // The dots are white, so the red channel alone tells the picture.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) pixels.push_back(picture.at(x, y).r);
        return std::pair{system.count(), pixels};
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

}  // namespace
}  // namespace eng
