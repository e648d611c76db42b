// The frame as the runtime runs it, against a tiny room table of test kinds: the phases in
// order, the room switch, timers, destruction and creation in the middle of a phase, persistent rooms, and
// rooms that are not in the table.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace {

using Journal = std::vector<std::string>;

// Every test kind writes what happened to it here, as "name:event".
Journal journal;

struct Noted : eng::Instance {
    std::string name = "?";
    void note(const std::string& event) const { journal.push_back(name + ":" + event); }
};

// Notes every handler a frame runs.
struct Recorder final : Noted {
    const char* kind_name() const override { return "Recorder"; }
    void on_create() override { note("create"); }
    void on_destroy() override { note("destroy"); }
    void on_room_start() override { note("room_start"); }
    void on_room_end() override { note("room_end"); }
    void on_begin_update() override { note("begin_update"); }
    void on_timer(int n) override { note("timer " + std::to_string(n)); }
    void on_key_press(eng::KeyCode) override { note("key"); }
    void on_update() override { note("update"); }
    void on_contact(const eng::Contact&, eng::Instance&) override { note("contact"); }
    void on_end_update() override { note("end_update"); }
    void on_step_end() override { note("step_end"); }
    void on_draw(eng::Draw&) override { note("draw"); }
    void on_late_draw(eng::Draw&) override { note("late_draw"); }
    void on_overlay_draw(eng::Draw&) override { note("overlay_draw"); }
};

// A ball resting on a floor, so the physics step reports a contact in the very first frame.
constexpr double floor_y = 300, ball_radius = 10;

void give_ball(eng::Instance& inst) {
    inst.body = inst.room().world().create_body({.type = eng::BodyType::dynamic,
                                                 .x = inst.x,
                                                 .y = inst.y,
                                                 .shape = eng::Shape::circle(ball_radius),
                                                 .owner = inst.id});
}
struct Floor final : eng::Instance {
    const char* kind_name() const override { return "Floor"; }
    void on_create() override {
        body = room().world().create_body({.type = eng::BodyType::static_body,
                                           .x = x,
                                           .y = y,
                                           .shape = eng::Shape::box(200, 20),
                                           .owner = id});
    }
};

// Notes its timers only; destroys itself when timer destroy_at fires.
struct Timed final : Noted {
    const char* kind_name() const override { return "Timed"; }
    int destroy_at = -1;
    void on_timer(int n) override {
        note("timer " + std::to_string(n));
        if (n == destroy_at) destroy();
    }
};

// Destroys a victim made after it, in the same phase, then itself.
struct Killer final : Noted {
    const char* kind_name() const override { return "Killer"; }
    eng::Id victim = eng::no_id;
    void on_update() override {
        note("update");
        if (auto* v = room().find(victim)) v->destroy();
        destroy();
        note(room().alive(id) ? "still here" : "gone");
    }
    void on_destroy() override { note("destroy"); }
    void on_end_update() override { note("end_update"); }
    void on_draw(eng::Draw&) override { note("draw"); }
};

// Makes a Recorder in its update.
struct Spawner final : Noted {
    const char* kind_name() const override { return "Spawner"; }
    void on_update() override {
        note("update");
        if (!spawned) spawned = room().create<Recorder>(0, 0);
        spawned->name = "newcomer";
    }
    Recorder* spawned = nullptr;
};

// Counts its own updates: the state a suspended room must keep.
struct Keeper final : Noted {
    const char* kind_name() const override { return "Keeper"; }
    int updates = 0;
    void on_create() override { note("create"); }
    void on_room_start() override { note("room_start"); }
    void on_room_end() override { note("room_end"); }
    void on_update() override { ++updates; }
};

std::vector<eng::RoomDef> room_table() {
    eng::RoomDef kept;
    kept.name = "r_kept";
    kept.persistent = true;
    kept.place = [](eng::Room& r) { r.place<Keeper>(0, 0)->name = "placed"; };
    eng::RoomDef plain;
    plain.name = "r_plain";
    plain.place = [](eng::Room& r) { r.place<Keeper>(0, 0)->name = "plain"; };
    return {kept, plain};
}

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        draw = eng::Draw::create_software(64, 64);
        ASSERT_TRUE(draw);
        rt.start("r_kept");
        journal.clear();
    }
    eng::Room& room() { return rt.room(); }
    void frame() {
        rt.step(input);
        rt.draw(*draw, false);
        input.next_frame();
    }
    void enter(const std::string& name) {
        rt.goto_room(name);
        frame();
        ASSERT_EQ(room().name(), name);
    }

    eng::Manifest manifest;
    eng::Runtime rt{room_table(), manifest, {64, 64}, 1};
    std::unique_ptr<eng::Draw> draw;
    eng::InputSample input;
};

TEST_F(RuntimeTest, OneFrameRunsItsPhasesInOrder) {
    room().create<Floor>(100, floor_y + 10);
    Recorder* r = room().create<Recorder>(100, floor_y - ball_radius);
    r->name = "r";
    give_ball(*r);
    r->timer[0] = 1;
    input.key_pressed[0] = true;
    journal.clear();

    frame();
    EXPECT_EQ(journal, (Journal{"r:begin_update", "r:timer 0", "r:key", "r:update", "r:contact",
                                "r:end_update", "r:step_end", "r:draw", "r:late_draw", "r:overlay_draw"}));
}

// Drawing changes nothing, so a run may skip it: the switch to a room asked for is a step of the
// frame's own, before anything is drawn.
TEST_F(RuntimeTest, ARoomAskedForIsEnteredAtTheEndOfTheStepDrawnOrNot) {
    rt.goto_room("r_plain");
    journal.clear();
    rt.step(input);
    EXPECT_EQ(room().name(), "r_plain");
    EXPECT_EQ(journal, (Journal{"placed:room_end", "plain:create", "plain:room_start"}));
}

TEST_F(RuntimeTest, TimersCountDownFireOnceAndStopWithTheirInstance) {
    Timed* t = room().create<Timed>(0, 0);
    t->name = "t";
    t->timer[7] = 3;
    t->timer[2] = 3;  // due in the same frame: the lower timer fires first
    frame();
    frame();
    EXPECT_TRUE(journal.empty());
    frame();
    EXPECT_EQ(journal, (Journal{"t:timer 2", "t:timer 7"}));
    EXPECT_EQ(t->timer[7], -1);
    journal.clear();
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_TRUE(journal.empty());

    // A handler that destroys its instance stops the timers still due that frame.
    Timed* doomed = room().create<Timed>(0, 0);
    doomed->name = "doomed";
    doomed->destroy_at = 1;
    doomed->timer[1] = doomed->timer[4] = 1;
    frame();
    frame();
    EXPECT_EQ(journal, (Journal{"doomed:timer 1"}));
}

TEST_F(RuntimeTest, DestructionMidPhaseSkipsTheRestOfTheFrameAndSweepsAfterThePhase) {
    auto* killer = room().create<Killer>(0, 0);
    killer->name = "killer";
    auto* victim = room().create<Recorder>(0, 0);
    victim->name = "victim";
    killer->victim = victim->id;
    const eng::Id killer_id = killer->id, victim_id = victim->id;
    journal.clear();

    frame();
    // The victim had its begin update, then never reached its update: its destruction ran at
    // once, in the middle of the killer's.
    EXPECT_EQ(journal, (Journal{"victim:begin_update", "killer:update", "victim:destroy", "killer:destroy",
                                "killer:gone"}));
    EXPECT_FALSE(room().alive(killer_id));
    EXPECT_FALSE(room().alive(victim_id));
    for (const auto& inst : room().instances()) EXPECT_NE(inst->kind_name(), std::string("Killer"));
    EXPECT_EQ(room().instances().size(), 1u);  // the placed Keeper

    journal.clear();
    frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(RuntimeTest, AnInstanceMadeMidPhaseIsCreatedAtOnceAndJoinsFromTheNextPhase) {
    room().create<Spawner>(0, 0)->name = "spawner";
    journal.clear();
    frame();
    EXPECT_EQ(journal, (Journal{"spawner:update", "?:create", "newcomer:end_update", "newcomer:step_end",
                                "newcomer:draw", "newcomer:late_draw", "newcomer:overlay_draw"}));
    journal.clear();
    frame();
    EXPECT_EQ(journal[0], "newcomer:begin_update");
    EXPECT_EQ(room().count<Recorder>(), 1);
}

// A family's handler is its members' own; a kind is walked through the phases it or its family
// handles, in the same order as the kinds that handle every phase.
struct Updating : Noted {
    void on_update() override { note("update"); }
};
struct Heir final : Updating {
    const char* kind_name() const override { return "Heir"; }
    void on_step_end() override { note("step_end"); }
};
struct Marker final : Noted {
    const char* kind_name() const override { return "Marker"; }
    void on_timer(int n) override { note("timer " + std::to_string(n)); }
    void on_late_draw(eng::Draw&) override { note("late_draw"); }
    void on_overlay_draw(eng::Draw&) override { note("overlay_draw"); }
};

TEST_F(RuntimeTest, EveryKindTakesThePhasesItOrItsFamilyHandlesInCreationAndDepthOrder) {
    rt.create_global<Heir>(0, 0)->name = "global";
    auto make = []<class T>(T* inst, const char* name, int depth) {
        inst->name = name;
        inst->depth = depth;
        return inst;
    };
    make(room().create<Recorder>(0, 0), "a", 0);
    make(room().create<Heir>(0, 0), "b", 0);
    make(room().create<Marker>(0, 0), "c", 5)->timer[0] = 1;
    make(room().create<Recorder>(0, 0), "d", -5);
    journal.clear();

    frame();
    EXPECT_EQ(journal, (Journal{"a:begin_update",  "d:begin_update",                                 //
                                "c:timer 0",                                                         //
                                "global:update",   "a:update",       "b:update",      "d:update",    //
                                "a:end_update",    "d:end_update",                                   //
                                "global:step_end", "a:step_end",     "b:step_end",    "d:step_end",  //
                                "a:draw",          "d:draw",                                         //
                                "c:late_draw",     "a:late_draw",    "d:late_draw",                  //
                                "c:overlay_draw",  "a:overlay_draw", "d:overlay_draw"}));
}

TEST_F(RuntimeTest, APersistentRoomIsSuspendedWholeAndResumedAsItWas) {
    Keeper* placed = room().first<Keeper>();
    ASSERT_NE(placed, nullptr);
    Keeper* made = room().create<Keeper>(0, 0);  // made in play, not by the layout
    made->name = "made";
    const eng::Id placed_id = placed->id, made_id = made->id;
    frame();
    frame();
    journal.clear();

    enter("r_plain");
    EXPECT_EQ(journal, (Journal{"placed:room_end", "made:room_end", "plain:create", "plain:room_start"}));

    journal.clear();
    enter("r_kept");
    EXPECT_EQ(journal, (Journal{"plain:room_end", "placed:room_start", "made:room_start"}));
    // The very instances, with their state: nothing was created again.
    EXPECT_EQ(room().find<Keeper>(placed_id), placed);
    EXPECT_EQ(room().find<Keeper>(made_id), made);
    EXPECT_EQ(placed->updates, 3);  // the last one in the frame that left
    EXPECT_EQ(made->updates, 3);
    frame();
    EXPECT_EQ(placed->updates, 4);

    // A room that is not persistent starts over on every visit.
    enter("r_plain");
    enter("r_kept");
    journal.clear();
    enter("r_plain");
    EXPECT_EQ(journal, (Journal{"placed:room_end", "made:room_end", "plain:create", "plain:room_start"}));
    EXPECT_EQ(room().first<Keeper>()->updates, 0);

    // Restarting a persistent room builds it anew.
    enter("r_kept");
    rt.restart_room();
    frame();
    EXPECT_EQ(room().count<Keeper>(), 1);
    EXPECT_EQ(room().first<Keeper>()->updates, 0);
    EXPECT_FALSE(room().alive(placed_id));
}

// A room may look in on a fresh room of its own name and come back to itself as it stood, told
// of nothing; the end of the process ends the one set aside too.
TEST_F(RuntimeTest, ARoomSetAsideComesBackAsItWasUntold) {
    Keeper* placed = room().first<Keeper>();
    frame();
    journal.clear();

    rt.enter_setting_aside("r_kept");
    EXPECT_TRUE(rt.has_set_aside());
    EXPECT_NE(room().first<Keeper>(), placed);
    EXPECT_EQ(journal, (Journal{"placed:create", "placed:room_start"}));  // the fresh room's own
    frame();
    EXPECT_EQ(placed->updates, 1);

    journal.clear();
    rt.return_to_set_aside();
    EXPECT_FALSE(rt.has_set_aside());
    EXPECT_EQ(journal, (Journal{"placed:room_end"}));  // the fresh room's end only
    EXPECT_EQ(room().first<Keeper>(), placed);
    frame();
    EXPECT_EQ(placed->updates, 2);

    rt.enter_setting_aside("r_plain");
    journal.clear();
    rt.shutdown();
    EXPECT_EQ(journal, (Journal{"plain:room_end", "placed:room_end"}));
}

TEST_F(RuntimeTest, ARoomNotInTheTableFailsLoudlyWhereItIsAskedFor) {
    try {
        rt.goto_room("r_nowhere");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"r_nowhere\""), std::string::npos) << e.what();
    }
    frame();  // the room it was asked from goes on
    EXPECT_EQ(room().name(), "r_kept");

    eng::Runtime fresh{room_table(), manifest, {64, 64}, 1};
    EXPECT_THROW(fresh.start("r_nowhere"), std::invalid_argument);
}

TEST_F(RuntimeTest, AParticleSystemOutlivesTheInstanceThatAskedForIt) {
    struct Emitter final : eng::Instance {
        const char* kind_name() const override { return "Emitter"; }
        void on_create() override {
            eng::ParticleSystem& sparks = room().make_particles(0);
            eng::ParticleType type;
            type.life_min = type.life_max = 10;
            sparks.burst_rect(type, 0, 0, 10, 10, 5, runtime().rng());
        }
    };
    room().create<Emitter>(0, 0)->destroy();
    frame();
    ASSERT_EQ(room().particle_systems().size(), 1u);
    eng::ParticleSystem& sparks = *room().particle_systems().front();
    EXPECT_EQ(sparks.count(), 5);
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_EQ(sparks.count(), 0);
    room().release_particles(sparks);
    EXPECT_TRUE(room().particle_systems().empty());
}

}  // namespace

// Notes whether the draw pass it sees keeps its pixels.
struct Looker final : Noted {
    const char* kind_name() const override { return "Looker"; }
    void on_draw(eng::Draw& d) override { note(d.rendering() ? "rendered" : "discarded"); }
};

TEST_F(RuntimeTest, ADrawPassAskedForIsRenderedOnceEvenWhereTheCallerDiscardsPixels) {
    room().create<Looker>(0, 0)->name = "l";
    journal.clear();
    frame();
    rt.render_next_draw();
    frame();
    frame();
    EXPECT_EQ(journal, (Journal{"l:discarded", "l:rendered", "l:discarded"}));
}
