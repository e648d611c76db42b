/*
 * Drives a simulated game frame by frame through the life of a rope: start hooks weld to the
 * walls, the registry lists them, cut lines find them, and a fired hook strikes a block or times
 * out. The room tests bring the game to a known state, place a block or hook by hand, run a set
 * number of frames, then read the instances and the shared run_state(). A hook moves from flying
 * to welding to registered over several frames, so the frame counts decide what a check sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/main_control.h"
#include "engine/mathx.h"
#include "game_harness.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/run_state.h"

namespace {

o_hero& hero(GameHarness& g) { return *g.room().first<o_hero>(); }

// Drags from the hero and lets go straight above it, as a player fires upwards.
void fire_up(GameHarness& g) {
    // Pointer input is in view coordinates, so the hero's room position is converted first. An
    // unchanged x makes the shot vertical.
    const double hx = g.view_x(hero(g).x), hy = g.view_y(hero(g).y);
    g.press(hx, hy);
    g.move(hx, hy - 100);
    g.release(hx, hy - 150);
}

// The block a test aims at, held still so only the hook moves.
template <class Block>
Block& still_block(GameHarness& g, double x, double y, eng::Colour tint) {
    Block* b = g.room().create<Block>(x, y);
    b->image_blend = tint;
    // Zeroing h stops the sideways drift. The constexpr test drops this line for o_spike_block,
    // which therefore need not have such a member.
    if constexpr (std::is_same_v<Block, o_block_colour>) b->h = 0;
    return *b;
}

o_hook* newest_hook(GameHarness& g) {
    // Each visited hook overwrites the last, leaving the final one in visiting order, or null
    // without hooks. It may be a wall hook, so a caller that needs a fired one must check FIXED
    // too.
    o_hook* last = nullptr;
    g.room().each<o_hook>([&](o_hook& h) { last = &h; });
    return last;
}

int count_sounds(GameHarness& g, const std::string& name) {
    int n = 0;
    const nlohmann::json state = g.state();
    for (const auto& s : state["sounds"])
        if (s["name"] == name) ++n;
    return n;
}

}  // namespace

// ---- the crossing test behind cutting ------------------------------------------------------

struct IntersectCase {
    const char* name;
    double x3, y3, x4, y4;
    // True limits both lines to their end points; false extends them without end, so the result
    // may fall outside 0 to 1.
    bool segment;
    double expected;
};

void PrintTo(const IntersectCase& c, std::ostream* os) { *os << c.name; }

class LinesIntersect : public ::testing::TestWithParam<IntersectCase> {};

// Line 1-2 runs from (0, 0) to (10, 0).
TEST_P(LinesIntersect, GivesTheFractionAlongTheFirstLine) {
    const IntersectCase& c = GetParam();
    EXPECT_DOUBLE_EQ(lines_intersect(0, 0, 10, 0, c.x3, c.y3, c.x4, c.y4, c.segment), c.expected);
}

// The fraction is the crossing's x divided by 10: x 2.5 gives 0.25, and without the segment limit
// x 20 gives 2 and x -5 gives -0.5. A crossing at point 1 has fraction 0 and so cannot be told
// from none, while one at point 2 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinesIntersect,
    ::testing::Values(IntersectCase{"crossing_in_the_middle", 5, -5, 5, 5, true, 0.5},
                      IntersectCase{"crossing_a_quarter_along", 2.5, 5, 2.5, -5, true, 0.25},
                      IntersectCase{"through_point_1_reads_as_none", 0, -5, 0, 5, true, 0},
                      IntersectCase{"through_point_2_counts", 10, -5, 10, 5, true, 1},
                      IntersectCase{"parallel", 0, 1, 10, 1, true, 0},
                      IntersectCase{"lying_on_it", 2, 0, 8, 0, true, 0},
                      IntersectCase{"parallel_as_lines", 0, 1, 10, 1, false, 0},
                      IntersectCase{"second_segment_stops_short", 5, 1, 5, 5, true, 0},
                      IntersectCase{"second_line_reaches_it", 5, 1, 5, 5, false, 0.5},
                      IntersectCase{"beyond_the_first_segment", 20, -5, 20, 5, true, 0},
                      IntersectCase{"beyond_the_first_as_lines", 20, -5, 20, 5, false, 2},
                      IntersectCase{"before_the_first_as_lines", -5, -5, -5, 5, false, -0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- start hooks and the registry ----------------------------------------------------------

TEST(StartHooks, WeldTwoWhiteRopesToTheWallsWithinTwoFrames) {
    GameHarness g;
    g.run(40);
    // Set before the restart, so the room is rebuilt with the tutorial already off.
    G.TUTORIAL = -1;
    restart_room();
    // The rebuilt room has not run a frame while its start hooks still wait to move.
    auto fresh = [&] {
        bool waiting = false;
        g.room().each<o_hook>([&](o_hook& h) { waiting = waiting || h.START == 1; });
        return g.room().name() == "r_game" && waiting;
    };
    ASSERT_TRUE(g.run_until(fresh, 60));
    // Marks the end of the log, so the silence check below looks just at sounds added after it.
    const size_t sounds_before = sound_log().size();

    g.run(2);
    std::vector<o_hook*> hooks;
    g.room().each<o_hook>([&](o_hook& h) { hooks.push_back(&h); });
    ASSERT_EQ(hooks.size(), 2u);
    for (o_hook* h : hooks) {
        EXPECT_EQ(h->FIXED, HookFix::welding);
        EXPECT_EQ(h->image_blend, eng::c_white);
    }
    EXPECT_EQ(hooks[0]->x, 0);
    EXPECT_EQ(hooks[1]->x, 384);
    // Drawn at the walls' inner faces, level with where they struck.
    EXPECT_EQ(hooks[0]->anchor_point().x, 7);
    // Both anchors lie 7 pixels inside the room: 0 + 7 = 7 and 384 - 7 = 377.
    EXPECT_EQ(hooks[1]->anchor_point().x, 377);
    EXPECT_EQ(hooks[0]->anchor_point().y, hooks[0]->y);
    EXPECT_EQ(run_state().rope_colours, (std::vector<eng::Colour>{eng::c_white, eng::c_white}));

    g.frame();
    // The rope colours were in place while the hooks were still welding; the registry is checked a
    // frame later, once both hooks are registered.
    EXPECT_EQ(lines_number(), 2);
    EXPECT_EQ(hooks[0]->FIXED, HookFix::registered);
    EXPECT_EQ(run_state().rope_hooks, (std::vector<eng::Id>{hooks[0]->id, hooks[1]->id}));
    // The hero is still settling in: the start ropes go out in silence.
    for (size_t i = sounds_before; i < sound_log().size(); ++i)
        EXPECT_NE(sound_log()[i].name.rfind("sn_hook", 0), 0u) << sound_log()[i].name;
}

TEST(RopeRegistry, CutsTheRopesACutLineCrossesButNotAtTheirHookPoint) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    std::vector<eng::Id> ids = run_state().rope_hooks;
    ASSERT_EQ(ids.size(), 2u);
    const eng::Vec2 h = g.room().world().position(hero(g).body);
    using Ids = std::vector<eng::Id>;
    // Rope 0 comes from the left wall and rope 1 from the right. The second cut is drawn upwards,
    // so the direction of a cut must not matter.
    EXPECT_EQ(lines_check_for_cut(100, h.y - 80, 100, h.y + 80), Ids{ids[0]});
    EXPECT_EQ(lines_check_for_cut(300, h.y + 80, 300, h.y - 80), Ids{ids[1]});
    EXPECT_EQ(lines_check_for_cut(0, h.y - 80, 0, h.y + 80), Ids{}) << "through the hook point";
    EXPECT_EQ(lines_check_for_cut(h.x, h.y - 80, h.x, h.y + 80), ids) << "through the hero's centre";
    EXPECT_EQ(lines_check_for_cut(100, h.y - 200, 300, h.y - 200), Ids{}) << "above both";

    // A destroyed hook is counted until the next refresh, and cut by nothing.
    g.room().find(ids[0])->destroy();
    EXPECT_EQ(lines_number(), 2);
    EXPECT_EQ(lines_check_for_cut(h.x, h.y - 80, h.x, h.y + 80), Ids{ids[1]});
    lines_update();
    EXPECT_EQ(run_state().rope_hooks, Ids{ids[1]});
}

TEST(RopeRegistry, TextGivesBackTheSameEntriesInOrder) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    const std::vector<eng::Id> ids = run_state().rope_hooks;
    ASSERT_EQ(ids.size(), 2u);
    const std::string text = lines_to_text();
    // Leaves the registry different from the saved text, so a load that did nothing would fail the
    // next check.
    run_state().rope_hooks = {ids[1]};
    lines_from_text(text);
    EXPECT_EQ(run_state().rope_hooks, ids);
    lines_from_text("");
    EXPECT_TRUE(run_state().rope_hooks.empty());
}

// ---- a fired hook strikes ------------------------------------------------------------------

enum class Target { colour_block, spike_block };

struct StrikeCase {
    const char* name;
    Target target;
    bool same_colour;
    bool already_clamped;
    int perk_extra;
    const char* reason;  // "" when the run goes on
};

void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.name; }

class HookStrike : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(HookStrike, WeldsOrEndsTheRunByTheBlocksColourAndUse) {
    const StrikeCase& c = GetParam();
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    run_state().perks.extra_ropes = c.perk_extra;
    o_colour_request& holder = *colour_holder();
    holder.request_colour = holder.colour[0];
    const eng::Colour tint = c.same_colour ? holder.colour[0] : holder.colour[1];
    const double bx = hero(g).x, by = hero(g).y - 200;
    eng::Instance* block = nullptr;
    if (c.target == Target::colour_block) {
        auto& b = still_block<o_block_colour>(g, bx, by, tint);
        b.clamped = c.already_clamped;
        block = &b;
    } else {
        block = &still_block<o_spike_block>(g, bx, by, tint);
    }
    const eng::Id block_id = block->id;
    o_control& control = *run_controller();

    fire_up(g);
    o_hook* hook = newest_hook(g);
    // Guards the reads below and rules out a wall hook, which would no longer be flying.
    ASSERT_TRUE(hook && hook->FIXED == HookFix::flying);
    const eng::Id hook_id = hook->id;
    EXPECT_EQ(hook->image_blend, holder.colour[0]);
    EXPECT_EQ(count_sounds(g, "sn_hook_shoot"), 1);
    // The block's lower face is 200 - 32 = 168 pixels above the hero. At about 33 pixels a frame
    // that takes at most six frames, which leaves time to weld and register.
    g.run(8);

    EXPECT_EQ(control.REASON, c.reason);
    if (std::string(c.reason) != "") {
        EXPECT_EQ(g.room().clear_colour, c_red);
        EXPECT_EQ(control.ending, RunEnding::over);
        EXPECT_EQ(g.room().count<o_hook>(), 0);
        // The hooks are gone by now, so the hook pointer must not be read past this point.
        return;
    }
    EXPECT_EQ(control.ending, RunEnding::playing);
    // Either way the hero is asked for a new colour; with this block taken, only the walls'.
    EXPECT_EQ(holder.request_colour, wall_colour());
    if (c.target == Target::spike_block) {
        EXPECT_FALSE(g.room().alive(hook_id)) << "a spike block never holds a hook";
        EXPECT_EQ(lines_number(), 2);
        return;
    }
    auto& b = *g.room().find<o_block_colour>(block_id);
    ASSERT_TRUE(g.room().alive(hook_id));
    EXPECT_EQ(hook->FIXED, HookFix::registered);
    EXPECT_TRUE(b.clamped);
    EXPECT_EQ(hook->clamped_obj, block_id);
    EXPECT_EQ(hook->follow, block_id);
    // Angles run against a y axis that grows downwards: the sine of 270 degrees is -1, which
    // points to larger y.
    EXPECT_NEAR(b.angle, 270, 1) << "the block faces the hook below it";
    // The rope is drawn to the block's lower face, and the block carries it along.
    EXPECT_NEAR(hook->anchor_point().x, b.x, 1);
    EXPECT_NEAR(hook->anchor_point().y, b.y + 32, 1);
    EXPECT_EQ(lines_number(), 3);
    EXPECT_EQ(run_state().rope_colours.back(), holder.colour[0]);
    EXPECT_EQ(count_sounds(g, "sn_hook_fix"), 1);
    EXPECT_EQ(hero(g).WHY_ACH, 1);
    // The indicator pops only when this rope fills the last slot.
    EXPECT_EQ(control.indi_scale_timer < 1, lines_number() == rope_limit());

    // Cut loose, the block is free to be asked for again and the HUD slot empties.
    hook->destroy();
    // Destroying the hook releases the block and its colour slot at once, with no frame in
    // between, whereas the registry waits for its refresh.
    EXPECT_FALSE(b.clamped);
    EXPECT_EQ(run_state().rope_colours.size(), 2u);
}

// Two wall ropes plus the new one make three. With the usual limit of 4 a slot stays open; a
// perk_extra of -1 lowers the limit to 3, so the same shot fills the last slot.
INSTANTIATE_TEST_SUITE_P(
    Cases, HookStrike,
    ::testing::Values(
        StrikeCase{"requested_colour_welds", Target::colour_block, true, false, 0, ""},
        StrikeCase{"last_slot_pops_the_indicator", Target::colour_block, true, false, -1, ""},
        StrikeCase{"other_colour", Target::colour_block, false, false, 0, "Wrong Color!"},
        StrikeCase{"block_already_holding_a_hook", Target::colour_block, true, true, 0, "Already Used"},
        StrikeCase{"spike_of_its_colour_takes_the_hook", Target::spike_block, true, false, 0, ""},
        StrikeCase{"spike_of_another_colour", Target::spike_block, false, false, 0, "Wrong Color!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HookFlight, AMissFliesStraightOnItsOwnAndGoesAfterThirtyFrames) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    const eng::Vec2 hero_start{hero(g).x, hero(g).y};
    fire_up(g);
    o_hook* hook = newest_hook(g);
    ASSERT_TRUE(hook);
    const eng::Id id = hook->id;
    g.frame();
    const double y0 = hook->y;
    g.frame();
    EXPECT_NEAR(y0 - hook->y, 2000.0 / 60, 0.1) << "2000 pixels a second, the line paying out";
    // With the two frames above this makes 29, the last frame on which the hook still exists; the
    // next one is its thirtieth.
    g.run(27);
    ASSERT_TRUE(g.room().alive(id));
    // The slack line does not drag the hero after the hook.
    EXPECT_NEAR(hero(g).y, hero_start.y, 20);
    const int particles = g.state()["particles"];
    g.frame();
    EXPECT_FALSE(g.room().alive(id));
    EXPECT_GT(g.state()["particles"].get<int>(), particles) << "it bursts along its rope";
    EXPECT_EQ(run_state().rope_colours.size(), 2u);
    EXPECT_EQ(run_controller()->ending, RunEnding::playing);
}

// A hook at full speed, 33 pixels a frame, aimed at 45 degrees past a block at several side
// offsets; the last ones only clip the block's corner with the hook's body.
class FastHook : public ::testing::TestWithParam<double> {};

TEST_P(FastHook, StrikesABlockItTouchesInsteadOfPassingIt) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    const double aim = 45, along = 150, aside = GetParam();
    const double ux = eng::dcos(aim), uy = -eng::dsin(aim);
    const eng::Vec2 from{hero(g).x, hero(g).y};
    // The block's centre lies 150 pixels along the aim (ux, uy) and aside pixels along its
    // perpendicular (-uy, ux). For aside 48 that is about 140 right and 72 up from the hero. The
    // requested colour lets the strike weld instead of ending the run.
    auto& block = still_block<o_block_colour>(g, from.x + along * ux - aside * uy,
                                              from.y + along * uy + aside * ux, requested_colour());
    o_hook* hook = g.room().create<o_hook>(from.x + 32 * ux, from.y + 32 * uy);
    hook->h = 20 * ux;
    hook->v = 20 * uy;
    const eng::Id id = hook->id;
    // The alive test comes first, so the hook pointer is not read once its object is gone.
    ASSERT_TRUE(g.run_until([&] { return !g.room().alive(id) || hook->FIXED != HookFix::flying; }, 30));
    ASSERT_TRUE(g.room().alive(id));
    EXPECT_EQ(hook->follow, block.id) << "it flew on and struck " << hook->x << ", " << hook->y;
}

INSTANTIATE_TEST_SUITE_P(Offsets, FastHook, ::testing::Values(0.0, 24.0, 40.0, 46.0, 48.0),
                         [](const auto& info) {
                             // A test name may not contain a decimal point, hence the cast;
                             // offsets must differ in their whole part to keep names unique.
                             return "aside_" + std::to_string(static_cast<int>(info.param));
                         });
