/*
 * Boots a real game for each test, settles it in the menu room, then creates effects by hand and
 * steps frames to check when they burst, how they look and when they go. The particle presets are
 * reached through the pointers in G, which the tests read afresh after a room change or the
 * owner's end, since both replace or clear them. Systems are compared by address and particles by
 * count, so no picture is needed. Frame counts are exact: one frame more or less changes several
 * results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "core/globals.h"
#include "core/process.h"
#include "game_harness.h"
#include "play/colours.h"
#include "presentation/effects.h"
#include "presentation/particles_ds.h"

namespace {

// Boots and waits out the first-time cover in the menu room.
void settle(GameHarness& g) {
    g.run(40);
    ASSERT_EQ(g.state()["room"], "r_menu_just");
}

// The switch happens after the frame's drawing.
void enter(GameHarness& g, const char* room) {
    g.runtime().goto_room(room);
    // This frame carries out the switch and counts towards a caller's timing, as in the sign's
    // test, where 59 frames and this one make 60.
    g.frame();
    ASSERT_EQ(g.state()["room"], room);
}

// Addresses identify the systems, so equality with presets() means the same objects in any order,
// with none left over from another room.
std::set<const eng::ParticleSystem*> registered(eng::Room& room) {
    std::set<const eng::ParticleSystem*> s;
    for (const auto& p : room.particle_systems()) s.insert(p.get());
    return s;
}

// Null presets are skipped and shared ones collapse, so a size of 3 means three presets that all
// exist and differ.
std::set<const eng::ParticleSystem*> presets() {
    std::set<const eng::ParticleSystem*> s;
    for (ParticlePreset* p : {G.particle_0, G.particle_1, G.particle_2})
        if (p) s.insert(&p->system);
    return s;
}

// Needs a booted game, because the manifest is reached through process.rt, and a sprite name the
// manifest knows.
int frames_of(const char* sprite) { return process.rt->manifest().sprite(sprite)->frames; }

// Exact on purpose: these colours come from the particle type, not from a screenshot that may
// round them.
bool same(eng::Colour a, eng::Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Destroyed instances may still be listed, so they are skipped and null means the instance is
// gone.
const eng::Instance* global_of_kind(GameHarness& g, const char* kind) {
    for (const auto& i : g.runtime().globals())
        if (!i->destroyed() && std::string(i->kind_name()) == kind) return i.get();
    return nullptr;
}

}  // namespace

TEST(ParticlePresets, EachRoomHasExactlyItsOwnThreeAndLeavingReleasesThem) {
    GameHarness g;
    settle(g);
    EXPECT_EQ(presets().size(), 3u);
    EXPECT_EQ(registered(g.room()), presets());
    EXPECT_EQ(G.particle_1->system.depth(), -10);
    // Gives the menu room shards to lose; without them the zero counts below would prove nothing.
    burst_rect(G.particle_1, eng::c_white, 100, 100, 164, 164, 15);

    // The menu room is suspended, not thrown away: its systems must not follow into the next.
    enter(g, "r_game");
    EXPECT_EQ(presets().size(), 3u);
    EXPECT_EQ(registered(g.room()), presets());
    for (ParticlePreset* p : {G.particle_0, G.particle_1, G.particle_2}) EXPECT_EQ(p->system.count(), 0);

    // Coming back resumes the menu room with fresh presets and nothing left flying.
    enter(g, "r_menu_just");
    EXPECT_EQ(registered(g.room()), presets());
    EXPECT_EQ(G.particle_1->system.count(), 0);

    g.quit();
    EXPECT_EQ(G.particle_0, nullptr);
    EXPECT_EQ(G.particle_1, nullptr);
    EXPECT_EQ(G.particle_2, nullptr);
    EXPECT_TRUE(g.room().particle_systems().empty());
}

TEST(ParticlePresets, OwnerDestroyedMidRoomLeavesNothingDangling) {
    GameHarness g;
    settle(g);
    burst_rect(G.particle_1, eng::c_white, 100, 100, 164, 164, 15);
    const int flying = static_cast<int>(g.state()["particles"]);
    ASSERT_GT(flying, 0);

    g.room().destroy_all<o_PARTICLE_DS>();
    g.frame();
    EXPECT_EQ(G.particle_0, nullptr);
    EXPECT_EQ(G.particle_1, nullptr);
    EXPECT_EQ(G.particle_2, nullptr);
    // The systems are the room's: what was flying flies on and dies out on its own.
    EXPECT_EQ(g.room().particle_systems().size(), 3u);
    EXPECT_GT(static_cast<int>(g.state()["particles"]), 0);

    // Everything that bursts now bursts into nothing.
    g.room().create<o_eff_explosion>(192, 300);
    // G.particle_2 is null by now, so this checks that a burst accepts a missing preset.
    burst_line(G.particle_2, eng::c_white, 0, 0, 100, 100, 10);
    g.run(130);
    EXPECT_EQ(g.state()["particles"], 0);
    // The menu room is left and resumed with its preset owner already destroyed.
    enter(g, "r_game");
    enter(g, "r_menu_just");
    g.run(5);
}

TEST(Effects, GoWhenTheirAnimationHasPlayedOnce) {
    struct Case {
        const char* sprite;
        double speed;
        std::function<eng::Instance*(eng::Room&)> make;
    };
    const Case cases[] = {
        {"s_eff_slide", 3, [](eng::Room& r) { return r.create<o_eff_slide>(100, 300); }},
        {"s_eff_explosion", 1, [](eng::Room& r) { return r.create<o_eff_explosion>(192, 300); }},
        {"s_eff_explosion", 1, [](eng::Room& r) { return r.create<o_eff_reward_explosion>(192, 300); }},
        {"s_eff_explosion", 1, [](eng::Room& r) { return r.create<o_eff_explosion_block>(192, 300); }},
        {"s_mini_explosion", 1, [](eng::Room& r) { return r.create<o_mini_explosion>(192, 300); }},
        {"s_macro_explosion", 2, [](eng::Room& r) { return r.create<o_macro_explosion>(192, 300); }},
    };
    GameHarness g;
    settle(g);
    for (const Case& c : cases) {
        // The id is kept instead of the pointer, since the instance is destroyed before the last
        // check.
        const eng::Id id = c.make(g.room())->id;
        // The speed is in pictures per frame, rounded up: 10 pictures at speed 3 would last 4
        // frames, alive after 3 and gone after the fourth.
        const int life = static_cast<int>(std::ceil(frames_of(c.sprite) / c.speed));
        g.run(life - 1);
        EXPECT_TRUE(g.room().alive(id)) << c.sprite << " went early";
        g.frame();
        EXPECT_FALSE(g.room().alive(id)) << c.sprite << " outlived its " << life << " frames";
    }
}

TEST(Effects, ExplosionsBurstFifteenShardsAtOnceAtTheirOwnDepthAndColour) {
    struct Case {
        const char* name;
        std::function<void(eng::Room&)> make;
        int depth;
        // A function, because the cases are built before the game boots and the requested colour
        // is asked for when it is checked.
        std::function<eng::Colour()> colour;
    };
    const Case cases[] = {
        {"death", [](eng::Room& r) { explode_hero(r, 192, 300, requested_colour()); }, -10, requested_colour},
        {"reward", [](eng::Room& r) { r.create<o_eff_reward_explosion>(192, 300); }, -2050,
         [] { return eng::c_white; }},
    };
    GameHarness g;
    settle(g);
    for (const Case& c : cases) {
        // No frame runs between the cases, so the first burst's shards are still counted when the
        // second begins.
        const int before = G.particle_1->system.count();
        c.make(g.room());
        EXPECT_EQ(G.particle_1->system.count(), before + 15) << c.name;
        EXPECT_EQ(G.particle_1->system.depth(), c.depth) << c.name;
        EXPECT_TRUE(same(G.particle_1->type.colour, c.colour())) << c.name;
    }
}

TEST(Effects, ABlockExplosionBurstsOneFrameLaterInTheTintItWasGiven) {
    GameHarness g;
    settle(g);
    const eng::Colour block_tint{20, 200, 90};
    const int before = G.particle_1->system.count();
    o_eff_explosion_block* e = g.room().create<o_eff_explosion_block>(192, 300);
    // The tint arrives after creation, which is why the burst has to wait a frame: at creation it
    // would miss this colour.
    e->image_blend = block_tint;
    EXPECT_EQ(G.particle_1->system.count(), before);
    g.frame();
    EXPECT_EQ(G.particle_1->system.count(), before + 15);
    EXPECT_TRUE(same(G.particle_1->type.colour, block_tint));
    g.run(3);
    EXPECT_EQ(G.particle_1->system.count(), before + 15);  // one burst, not one a frame
}

TEST(Effects, TheSlashStretchesItsPictureToTheCut) {
    struct Case {
        double dx, dy, xscale, angle;
    };
    // The picture is 372 long, so 186 gives 0.5. The third cut is also 372 long, from 223.2 and
    // 297.6, and its angle is 180 - 53.13 = 126.87. Angles run counterclockwise from 0 to 360, so
    // straight down is 270, not -90.
    const Case cases[] = {
        {186, 0, 0.5, 0},             // half the picture's length, to the right
        {0, -372, 1, 90},             // straight up, y grows downward
        {-223.2, -297.6, 1, 126.87},  // a 3-4-5 cut up and to the left
        {0, 744, 2, 270},
    };
    GameHarness g;
    settle(g);
    for (const Case& c : cases) {
        o_eff_slide* s = g.room().create<o_eff_slide>(192, 400);
        s->stretch_to(192 + c.dx, 400 + c.dy);
        EXPECT_NEAR(s->image_xscale, c.xscale, 1e-9) << c.dx << "," << c.dy;
        EXPECT_DOUBLE_EQ(s->image_yscale, 1);
        EXPECT_NEAR(s->image_angle, c.angle, 0.01) << c.dx << "," << c.dy;
    }
}

TEST(Effects, LetsDoWaitsSpringsHoldsAndShrinksAcrossARoomChange) {
    GameHarness g;
    settle(g);
    g.runtime().create_global<o_eff_lets_do>(0, 0);
    // Looked up at each use, as the sign destroys itself in the end and a kept pointer would
    // outlive it.
    auto sign = [&] { return static_cast<const o_eff_lets_do*>(global_of_kind(g, "o_eff_lets_do")); };
    g.run(59);
    EXPECT_EQ(sign()->done, 0);
    EXPECT_EQ(sign()->scale_n, 0);
    enter(g, "r_game");  // frame 60: the sign shows in the room that follows
    EXPECT_EQ(sign()->done, 1);
    EXPECT_GT(sign()->scale_n, 0);
    // Frame 178: the spring has settled at full size and the hold is not over yet.
    g.run(118);
    EXPECT_EQ(sign()->done, 1);
    EXPECT_NEAR(sign()->scale_n, 1, 0.01);
    // A timer set in an earlier timer's handler counts down in that same frame already.
    g.run(2);  // frame 180
    EXPECT_EQ(sign()->done, 2);
    // Frame 188: the sign is shrinking but still there; by frame 192 it is gone.
    g.run(8);
    ASSERT_NE(sign(), nullptr);
    EXPECT_GT(sign()->scale_n, 0);
    g.run(4);
    EXPECT_EQ(sign(), nullptr);
}
