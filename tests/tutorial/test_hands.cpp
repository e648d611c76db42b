// The guide hands, driven through the real lessons: what each shows, when it starts again,
// and how the hands of the first two lessons follow and win them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "core/layout.h"
#include "core/palette.h"
#include "engine/mathx.h"
#include "game_harness.h"
#include "play/colours.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "play/run_state.h"
#include "presentation/effects.h"
#include "tutorial/hands.h"
#include "tutorial/signs.h"

namespace {

constexpr int fading_in = -1;  // the phase of a demonstration that has not begun yet
constexpr double lifted = 7;
// A hand placed at the hero in its update sees the hero before the physics step moves it.
constexpr double hero_drift = 24;
// The press area round the hero: the touch circle's picture at its scale.
constexpr double touch_circle_radius = 64 * 0.85;

// What a hand shows at a moment: a demonstration fading in, or one of its phases playing.
struct Moment {
    int demonstration, phase;
    friend bool operator==(const Moment&, const Moment&) = default;
};

Moment moment_of(const o_par_tut_hands& h) {
    if (h.TUT_NUMBER >= 0) return {h.TUT_NUMBER, fading_in};
    return {h.TUT_ACTION, h.order};
}

template <class Hand>
Hand& hand_of(GameHarness& g) {
    Hand* h = g.room().first<Hand>();
    EXPECT_NE(h, nullptr);
    return *h;
}

o_hero& hero_of(GameHarness& g) { return *g.room().first<o_hero>(); }

eng::Vec2 at(const eng::Instance& i) { return {i.x, i.y}; }

double distance(eng::Vec2 a, eng::Vec2 b) { return eng::point_distance(a.x, a.y, b.x, b.y); }

bool shown(GameHarness& g, Moment m) {
    const o_par_tut_hands* h = g.room().first<o_par_tut_hands>();
    return h && moment_of(*h) == m;
}

// ---------------------------------------------------------------- gestures, in room pixels

void swipe(GameHarness& g, eng::Vec2 from, eng::Vec2 to) {
    g.press(g.view_x(from.x), g.view_y(from.y));
    g.move(g.view_x((from.x + to.x) / 2), g.view_y((from.y + to.y) / 2));
    g.release(g.view_x(to.x), g.view_y(to.y));
}

// Pulls from the hero towards target and lets go; the new hook's id.
eng::Id fire_at(GameHarness& g, eng::Vec2 target) {
    std::set<eng::Id> before;
    g.room().each<o_hook>([&](o_hook& h) { before.insert(h.id); });
    const o_hero& hero = hero_of(g);
    swipe(g, at(hero), target);
    eng::Id fired = eng::no_id;
    g.room().each<o_hook>([&](o_hook& h) {
        if (!before.count(h.id)) fired = h.id;
    });
    EXPECT_NE(fired, eng::no_id) << "no hook was fired";
    return fired;
}

// The cut o_tut_hand_0 shows, down the line x from y 650 to 900.
void cut_down(GameHarness& g, double x) {
    swipe(g, {x, 650}, {x, 900});
    g.run(2);
}

eng::Id weld_to_first_block(GameHarness& g) {
    const o_block_colour* block = g.room().first<o_block_colour>();
    const eng::Id hook = fire_at(g, at(*block));
    EXPECT_TRUE(g.run_until([&] { return block->clamped; }, 60)) << "the hook did not weld";
    g.run(2);
    return hook;
}

// Swipes across the middle of a hook's rope, at right angles to it.
void cut_rope_of(GameHarness& g, eng::Id hook_id) {
    const eng::Instance* hook = g.room().find(hook_id);
    ASSERT_NE(hook, nullptr);
    const o_hero& hero = hero_of(g);
    const eng::Vec2 mid{(hero.x + hook->x) / 2, (hero.y + hook->y) / 2};
    const double dir = eng::point_direction(hero.x, hero.y, hook->x, hook->y);
    swipe(g, {mid.x + eng::lengthdir_x(40, dir + 90), mid.y + eng::lengthdir_y(40, dir + 90)},
          {mid.x + eng::lengthdir_x(40, dir - 90), mid.y + eng::lengthdir_y(40, dir - 90)});
    g.run(2);
    EXPECT_FALSE(g.room().alive(hook_id)) << "the rope was not cut";
}

// ---------------------------------------------------------------- the shared cycle

// How a phase shows that it has ended.
enum class End { pressed, pressed_with_burst, level_with_target, lifted, faded };

struct CycleCase {
    const char* name;
    int lesson;
    std::function<eng::Vec2(GameHarness&)> start;
    std::function<eng::Vec2(GameHarness&)> target;  // of the move
    std::vector<End> phases;
};

const std::vector<End> aim_phases = {End::pressed, End::level_with_target, End::lifted, End::faded};

TEST(HandCycle, FadesInPlaysEveryPhaseInTurnAndStartsAgain) {
    const CycleCase cases[] = {
        {"hand 0 aims from the hero at the block", 0, [](GameHarness& g) { return at(hero_of(g)); },
         [](GameHarness& g) { return at(*g.room().first<o_block_colour>()); }, aim_phases},
        {"hand 1 aims from the hero at the jump perk", 1, [](GameHarness& g) { return at(hero_of(g)); },
         [](GameHarness& g) { return at(*g.room().first<o_perk_jump>()); }, aim_phases},
        {"hand 2 shows the double tap low in the view",
         2,
         [](GameHarness& g) {
             const eng::ViewRect& v = g.room().view;
             return eng::Vec2{64, v.y + v.h - 96};
         },
         nullptr,
         {End::pressed_with_burst, End::lifted, End::pressed_with_burst, End::lifted, End::faded}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness g;
        ASSERT_TRUE(g.enter_lesson(c.lesson));
        // Once round first, so that the fade-in watched is one the cycle asked for.
        ASSERT_TRUE(g.run_until([&] { return shown(g, {0, static_cast<int>(c.phases.size()) - 1}); }, 400));
        ASSERT_TRUE(g.run_until([&] { return shown(g, {0, fading_in}); }, 200));
        o_par_tut_hands& hand = *g.room().first<o_par_tut_hands>();

        double alpha = hand.my_alpha;
        while (shown(g, {0, fading_in})) {
            const eng::Vec2 start = c.start(g);
            g.frame();
            EXPECT_LE(distance(at(hand), start), hero_drift);
            if (hand.TUT_NUMBER >= 0) {
                EXPECT_GT(hand.my_alpha, alpha);
            }
            alpha = hand.my_alpha;
        }
        EXPECT_EQ(hand.my_alpha, 1);

        for (std::size_t phase = 0; phase < c.phases.size(); ++phase) {
            SCOPED_TRACE("phase " + std::to_string(phase));
            ASSERT_TRUE(shown(g, {0, static_cast<int>(phase)}));
            const int bursts = g.room().count<o_macro_explosion>();
            ASSERT_TRUE(g.run_until([&] { return !shown(g, {0, static_cast<int>(phase)}); }, 200));
            switch (c.phases[phase]) {
                case End::pressed_with_burst:
                    EXPECT_EQ(g.room().count<o_macro_explosion>(), bursts + 1);
                    [[fallthrough]];
                case End::pressed: EXPECT_EQ(hand.shade_pass, 0); break;
                case End::level_with_target: EXPECT_EQ(hand.y, c.target(g).y); break;
                case End::lifted: EXPECT_EQ(hand.shade_pass, lifted); break;
                case End::faded: EXPECT_EQ(hand.my_alpha, 0); break;
            }
        }
        EXPECT_TRUE(shown(g, {0, fading_in})) << "the demonstration is not asked for again";
    }
}

TEST(HandCycle, NoDemonstrationBeginsWhileThePointerIsHeld) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(0));
    o_tut_hand_0& hand = hand_of<o_tut_hand_0>(g);
    // A touch far from the hero and the ropes: a cut that cuts nothing.
    const double touch_x = 300, touch_y = 60;

    ASSERT_TRUE(g.run_until([&] { return shown(g, {o_tut_hand_0::aim, 1}); }, 200));
    g.press(touch_x, touch_y);
    ASSERT_TRUE(g.run_until([&] { return hand.TUT_ACTION == o_par_tut_hands::no_demonstration; }, 200))
        << "the playing demonstration runs to its end";
    for (int i = 0; i < 60; ++i) {
        g.frame();
        ASSERT_EQ(hand.TUT_NUMBER, o_par_tut_hands::no_demonstration);
        ASSERT_EQ(hand.TUT_ACTION, o_par_tut_hands::no_demonstration);
        ASSERT_EQ(hand.my_alpha, 0);
    }
    g.release(touch_x, touch_y);
    ASSERT_TRUE(g.run_until([&] { return hand.my_alpha > 0.15; }, 10));

    // A fade-in under way stops where it is.
    g.press(touch_x, touch_y);
    const double stopped_at = hand.my_alpha;
    for (int i = 0; i < 30; ++i) {
        g.frame();
        ASSERT_EQ(hand.my_alpha, stopped_at);
    }
    g.release(touch_x, touch_y);
    EXPECT_TRUE(g.run_until([&] { return hand.TUT_ACTION == o_tut_hand_0::aim; }, 30));
}

// ------------------------------------------------------------- o_tut_hand_0 follows Lesson 1

enum class Gesture { weld, cut_left, cut_right, cut_welded };

struct StageCase {
    const char* name;
    std::vector<Gesture> gestures;
    bool won;
    int stage;  // while not won
};

TEST(FirstHand, FollowsTheWeldAndTheCutsOfTheStartingRopes) {
    const StageCase cases[] = {
        {"a weld turns to the cut at x 64", {Gesture::weld}, false, o_tut_hand_0::cut_left},
        {"then the cut at x 320", {Gesture::weld, Gesture::cut_left}, false, o_tut_hand_0::cut_right},
        {"both ropes cut with the welded hook held win",
         {Gesture::weld, Gesture::cut_left, Gesture::cut_right},
         true,
         0},
        {"the right rope cut first keeps the cut at x 64 on show",
         {Gesture::weld, Gesture::cut_right},
         false,
         o_tut_hand_0::cut_left},
        {"and the left one then wins", {Gesture::weld, Gesture::cut_right, Gesture::cut_left}, true, 0},
        {"the welded hook lost brings back the aim",
         {Gesture::weld, Gesture::cut_welded},
         false,
         o_tut_hand_0::aim},
        {"after a cut too",
         {Gesture::weld, Gesture::cut_left, Gesture::cut_welded},
         false,
         o_tut_hand_0::aim},
        {"a weld after both ropes are cut wins",
         {Gesture::cut_left, Gesture::cut_right, Gesture::weld},
         true,
         0},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness g;
        ASSERT_TRUE(g.enter_lesson(0));
        ASSERT_TRUE(g.run_until([] { return !run_state().hero_settling; }, 30));
        const o_tut_hand_0& hand = hand_of<o_tut_hand_0>(g);
        const eng::Id hook_1 = hand.start_hook_1, hook_2 = hand.start_hook_2;
        ASSERT_NE(hook_1, eng::no_id);
        ASSERT_NE(hook_2, eng::no_id);
        eng::Id welded = eng::no_id;
        for (Gesture gesture : c.gestures) {
            switch (gesture) {
                case Gesture::weld: welded = weld_to_first_block(g); break;
                case Gesture::cut_left: cut_down(g, 64); break;
                case Gesture::cut_right: cut_down(g, 320); break;
                case Gesture::cut_welded: cut_rope_of(g, welded); break;
            }
        }
        g.frame();
        EXPECT_EQ(g.room().exists<o_tut_good>(), c.won);
        EXPECT_EQ(g.room().exists<o_tut_hand_0>(), !c.won);
        if (c.won) continue;
        const o_tut_hand_0& still = hand_of<o_tut_hand_0>(g);
        EXPECT_EQ(still.TUT_STAGE, c.stage);
        EXPECT_EQ(still.object_need, c.stage == o_tut_hand_0::aim ? eng::no_id : welded);
        // What the stage shows, once the demonstration that plays has ended.
        ASSERT_TRUE(g.run_until([&] { return shown(g, {c.stage, fading_in}); }, 300));
        g.frame();
        const eng::Vec2 start = c.stage == o_tut_hand_0::aim        ? at(hero_of(g))
                                : c.stage == o_tut_hand_0::cut_left ? eng::Vec2{64, 650}
                                                                    : eng::Vec2{320, 650};
        EXPECT_LE(distance(at(still), start), hero_drift);
    }
}

// ------------------------------------------------------ o_tut_hand_1 and the jump perk, Lesson 2

TEST(PerkHand, WinsOnlyOnceTheJumpPerkIsTakenAndItsHooksHold) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(1));
    ASSERT_TRUE(g.run_until([] { return !run_state().hero_settling; }, 30));
    // Two hooks, then three: the room's own ropes never win it.
    g.run(120);
    fire_at(g, {0, 500});  // away from the perk
    g.run(120);
    ASSERT_GE(g.room().count<o_hook>(), 2);
    EXPECT_FALSE(g.room().exists<o_tut_good>());
    ASSERT_TRUE(g.room().exists<o_tut_hand_1>());

    // Carried onto the perk, the hero takes it.
    const o_perk_jump* perk = g.room().first<o_perk_jump>();
    ASSERT_NE(perk, nullptr);
    hero_of(g).move_to(perk->x, perk->y);
    g.frame();
    ASSERT_FALSE(g.room().exists<o_perk_jump>());
    const o_tut_hand_1& hand = hand_of<o_tut_hand_1>(g);
    EXPECT_EQ(hand.TUT_STAGE, -1);
    EXPECT_EQ(hand.my_alpha, 0);

    bool won = g.run_until(
        [&] {
            EXPECT_FALSE(g.room().exists<o_tut_good>() && g.room().count<o_hook>() < 2);
            return g.room().exists<o_tut_good>();
        },
        600);
    EXPECT_TRUE(won) << "the perk's fresh hooks did not win the lesson";
    EXPECT_GE(g.room().count<o_hook>(), 2);
    EXPECT_FALSE(g.room().exists<o_tut_hand_1>());
}

TEST(PerkHand, TheJumpPerkStopsHand1OnlyNotTheShopsHand) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(1));
    const o_tut_hand_shop& shop_hand = *g.room().create<o_tut_hand_shop>(-100, 0);
    g.run(30);
    const o_perk_jump* perk = g.room().first<o_perk_jump>();
    ASSERT_NE(perk, nullptr);
    hero_of(g).move_to(perk->x, perk->y);
    g.frame();
    EXPECT_EQ(hand_of<o_tut_hand_1>(g).TUT_STAGE, -1);
    EXPECT_EQ(shop_hand.TUT_STAGE, 0);
}

// ---------------------------------------------------------------- o_tut_hand_2, Lesson 3

TEST(DoubleTapHand, AimsAtTheGoalWhileTheHeroCanSeeItAndTapsOtherwise) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(2));
    const o_tut_hand_2& hand = hand_of<o_tut_hand_2>(g);
    // Hanging below the lower block, the hero cannot see the goal.
    for (int i = 0; i < 120; ++i) {
        g.frame();
        ASSERT_NE(hand.TUT_ACTION, o_tut_hand_2::aim);
    }
    g.secondary(100, 100);
    ASSERT_TRUE(g.run_until([&] { return hand.TUT_ACTION == o_tut_hand_2::aim; }, 60))
        << "the double tap brought the goal into sight";
    // At once, fully seen, from the hero.
    EXPECT_EQ(hand.my_alpha, 1);
    EXPECT_EQ(hand.x1, hand.x);
    EXPECT_EQ(hand.y1, hand.y);
    EXPECT_LE(distance(at(hand), at(hero_of(g))), hero_drift);

    // Hidden again, the goal breaks the aim off: the double tap plays at once. (Swung aside,
    // the hero comes to rest against the lower block's side, so it is put back below it.)
    const o_block_colour& lower = *g.room().first<o_block_colour>();
    hero_of(g).move_to(lower.x, lower.y + 70);
    int before = hand.TUT_ACTION;
    ASSERT_TRUE(g.run_until(
        [&] {
            if (hand.TUT_ACTION == o_tut_hand_2::double_tap) return true;
            before = hand.TUT_ACTION;
            return false;
        },
        300))
        << "the hero swung back behind the lower block";
    EXPECT_EQ(before, o_tut_hand_2::aim);
    const eng::ViewRect& v = g.room().view;
    EXPECT_EQ(hand.my_alpha, 1);
    EXPECT_EQ(hand.x, 64);
    EXPECT_NEAR(hand.y, v.y + v.h - 96, 1);
}

TEST(DoubleTapHand, RestsForThreeSecondsAfterADoubleTap) {
    GameHarness g;
    ASSERT_TRUE(g.enter_lesson(2));
    // With the goal gone only the double tap is ever shown.
    int seen = 0;
    g.room().each<o_block_colour>([&](o_block_colour& b) {
        if (seen++ == 1) b.destroy();
    });
    const o_tut_hand_2& hand = hand_of<o_tut_hand_2>(g);
    ASSERT_TRUE(g.run_until([&] { return hand.TUT_NUMBER >= 0 && hand.my_alpha >= 0.5; }, 300));

    g.secondary(100, 100);
    EXPECT_EQ(hand.pause, 1);
    double alpha = hand.my_alpha;
    for (int i = 0; i < 170; ++i) {
        g.frame();
        ASSERT_LT(hand.TUT_ACTION, 0) << "frame " << i;
        ASSERT_LE(hand.my_alpha, alpha) << "the fade-in turned into a fade-out";
        alpha = hand.my_alpha;
    }
    EXPECT_EQ(hand.my_alpha, 0);
    ASSERT_TRUE(g.run_until([&] { return hand.pause == 0; }, 20));
    EXPECT_TRUE(g.run_until([&] { return hand.TUT_ACTION == o_tut_hand_2::double_tap; }, 30));
}

// ---------------------------------------------------------------- o_tut_hand_3, Lesson 4

// The climbing lesson with none of its own blocks, once its opening view has come down to the
// hero: each test places what it needs.
void enter_climb(GameHarness& g) {
    ASSERT_TRUE(g.enter_lesson(3));
    ASSERT_TRUE(g.run_until([] { return run_controller()->camera_stage == CameraStage::following; }, 400));
    g.room().destroy_all<o_block_colour>();
    g.frame();
}

// A still block of the requested colour up and to the side, in plain view of the hero.
void ask_for_a_block(GameHarness& g) {
    o_colour_request& holder = *colour_holder();
    holder.request_colour = holder.colour[0];
    const o_hero& hero = hero_of(g);
    o_block_colour* b = g.room().create<o_block_colour>(hero.x + 80, hero.y - 160);
    b->still = true;
    b->image_blend = holder.request_colour;
}

// The walls' own colour, and no block of it: the hand looks for a point on the far wall.
void ask_for_the_walls(GameHarness&) { colour_holder()->request_colour = wall_tint(); }

// Blocks either side of the hero, hiding both walls at every height tried.
std::vector<o_block_colour*> wall_the_hero_in(GameHarness& g) {
    std::vector<o_block_colour*> column;
    const o_hero& hero = hero_of(g);
    for (double x : {hero.x - 92, hero.x + 92})
        for (double y = hero.y - 224; y <= hero.y + 32; y += 64) {
            o_block_colour* b = g.room().create<o_block_colour>(x, y);
            b->still = true;
            column.push_back(b);
        }
    return column;
}

TEST(ClimbHand, TriesTheWallFrom192DownTo80PxAboveTheHeroAndNever64) {
    GameHarness g;
    enter_climb(g);
    ask_for_the_walls(g);
    const std::vector<o_block_colour*> column = wall_the_hero_in(g);
    const o_tut_hand_3& hand = hand_of<o_tut_hand_3>(g);
    std::vector<double> tried;
    for (int i = 0; i < 24; ++i) {
        g.frame();
        ASSERT_NE(hand.TUT_ACTION, o_tut_hand_3::aim);
        tried.push_back(hand.pass_space);
    }
    for (std::size_t i = 1; i < tried.size(); ++i) {
        const double expected = tried[i - 1] == 80 ? 192 : tried[i - 1] - 16;
        EXPECT_EQ(tried[i], expected) << "after " << tried[i - 1];
    }
    EXPECT_EQ(std::set<double>(tried.begin(), tried.end()),
              (std::set<double>{80, 96, 112, 128, 144, 160, 176, 192}));

    // A wall in sight again: the aim goes there, and the search starts from the top.
    for (o_block_colour* b : column) b->destroy();
    ASSERT_TRUE(g.run_until([&] { return hand.TUT_ACTION == o_tut_hand_3::aim; }, 3));
    EXPECT_EQ(hand.pass_space, 192);
    // The height the last blocked frame moved on to is the one tried next, and seen.
    EXPECT_NEAR(hand.YY_target, hero_of(g).y - tried.back(), hero_drift);
}

struct AimCase {
    const char* name;
    std::function<void(GameHarness&)> set_up;
    double starting_alpha;
};

TEST(ClimbHand, AimsAtABlockInFullViewAndFadesInTowardsTheWall) {
    const AimCase cases[] = {
        {"a block of the requested colour", ask_for_a_block, 1},
        {"the walls' colour: the far wall", ask_for_the_walls, 0},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness g;
        enter_climb(g);
        c.set_up(g);
        const o_tut_hand_3& hand = hand_of<o_tut_hand_3>(g);
        // An aim that began before the set-up plays to its end first.
        ASSERT_TRUE(g.run_until([&] { return hand.TUT_ACTION != o_tut_hand_3::aim; }, 300));
        ASSERT_TRUE(g.run_until([&] { return hand.TUT_ACTION == o_tut_hand_3::aim; }, 300));
        EXPECT_EQ(hand.my_alpha, c.starting_alpha);
        EXPECT_LE(distance(at(hand), at(hero_of(g))), hero_drift);
        // It ends its move on the target, seen in full.
        ASSERT_TRUE(
            g.run_until([&] { return hand.order == 2 || hand.TUT_ACTION != o_tut_hand_3::aim; }, 120));
        ASSERT_EQ(hand.TUT_ACTION, o_tut_hand_3::aim);
        EXPECT_EQ(hand.my_alpha, 1);
        const o_block_colour* block = g.room().first_at<o_block_colour>(hand.x, hand.y);
        if (c.starting_alpha == 1) {
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(block->image_blend, requested_colour());
        } else {
            EXPECT_EQ(hand.x, hand.XX_target);
            EXPECT_EQ(hand.y, hand.YY_target);
            EXPECT_TRUE(hand.XX_target == 4 || hand.XX_target == 380);
        }
    }
}

// A hook is as wide as its overlap circle, and blocks drift while the player copies and the
// hook flies: a line that only a thin segment would pass is no line of sight.
TEST(ClimbHand, SeesABlockOnlyWhereAHookCouldReachIt) {
    const struct {
        const char* name;
        double gap;    // from the straight line to the target to the side block's edge
        double drift;  // the side block's, pixels a frame
        bool aims;
    } cases[] = {
        {"wider than a hook", 12, 0, true},
        {"a hook's width scrapes the corner", 4, 0, false},
        {"a block drifting into the hook's way", 20, 1.2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness g;
        enter_climb(g);
        o_colour_request& holder = *colour_holder();
        holder.request_colour = holder.colour[0];
        const o_tut_hand_3& hand = hand_of<o_tut_hand_3>(g);
        ASSERT_TRUE(g.run_until([&] { return hand.TUT_ACTION != o_tut_hand_3::aim; }, 300));
        const o_hero& hero = hero_of(g);
        o_block_colour* target = g.room().create<o_block_colour>(hero.x, hero.y - 200);
        target->still = true;
        target->image_blend = holder.request_colour;
        // Beside the line half way up, its right edge c.gap to the left of it.
        o_block_colour* side = g.room().create<o_block_colour>(hero.x - c.gap - 32, hero.y - 100);
        side->image_blend = holder.colour[1];
        side->still = c.drift == 0;
        side->h = c.drift;
        // A frame for the side block to take up its drift, and one for the hand to look.
        g.run(3);
        EXPECT_EQ(hand.TUT_ACTION == o_tut_hand_3::aim, c.aims);
    }
}

// The hand shows no gesture a finger could not copy: none from a hero out of the view, and none
// at a block that the view does not show.
TEST(ClimbHand, NeverAimsOutsideTheView) {
    GameHarness g;
    enter_climb(g);
    o_colour_request& holder = *colour_holder();
    holder.request_colour = holder.colour[0];
    const eng::ViewRect& v = g.room().view;
    o_block_colour* below = g.room().create<o_block_colour>(view_centre_x, v.y + v.h + 100);
    below->still = true;
    below->image_blend = holder.request_colour;
    const o_tut_hand_3& hand = hand_of<o_tut_hand_3>(g);
    for (int i = 0; i < 240; ++i) {
        g.frame();
        ASSERT_NE(hand.TUT_ACTION, o_tut_hand_3::aim) << "frame " << i;
    }
}

TEST(ClimbHand, ShowsTheCutAcrossTheLowestRopeWhileThreeHooksAreOut) {
    GameHarness g;
    enter_climb(g);
    const o_tut_hand_3& hand = hand_of<o_tut_hand_3>(g);
    const o_control& control = *run_controller();
    // A third hook, at a block of the requested colour above the hero.
    ask_for_a_block(g);
    const eng::Id fired = fire_at(g, at(*g.room().first<o_block_colour>()));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(
            g.run_until([&] { return hand.TUT_ACTION == o_tut_hand_3::cut && hand.order == 0; }, 200));
        EXPECT_LT(control.indi_scale_timer, 1) << "the rope slots pop";
        EXPECT_EQ(hand.my_alpha, 0);
        EXPECT_EQ(hand.x, hand.cut_x1);
        EXPECT_EQ(hand.y, hand.cut_y1);
        // Square to the rope of the lowest hook and across it alone, its ends where a finger can
        // copy it: clear of the touch circle, inside the view and the walls.
        const o_hook* lowest = nullptr;
        g.room().each<o_hook>([&](o_hook& h) {
            if (!lowest || h.y > lowest->y) lowest = &h;
        });
        const o_hero& hero = hero_of(g);
        const eng::Vec2 p1{hand.cut_x1, hand.cut_y1}, p2{hand.cut_x2, hand.cut_y2};
        // Square to the rope as it was when the cut was placed; the hero has swung on a frame since.
        const double square = ((p1.x - p2.x) * (lowest->x - hero.x) + (p1.y - p2.y) * (lowest->y - hero.y)) /
                              (distance(p1, p2) * distance(at(*lowest), at(hero)));
        EXPECT_NEAR(square, 0, 0.05);
        g.room().each<o_hook>([&](o_hook& h) {
            const bool crossed = lines_intersect(h.x, h.y, hero.x, hero.y, p1.x, p1.y, p2.x, p2.y, true) != 0;
            EXPECT_EQ(crossed, &h == lowest) << "the rope to (" << h.x << ", " << h.y << ")";
        });
        const eng::ViewRect& v = g.room().view;
        for (const eng::Vec2 end : {p1, p2}) {
            EXPECT_GE(distance(end, at(hero)), touch_circle_radius + 24);
            EXPECT_TRUE(end.x > 14 && end.x < 370 && end.y > v.y && end.y < v.y + v.h);
        }

        ASSERT_TRUE(g.run_until([&] { return hand.order == 2; }, 120));
        EXPECT_EQ(std::round(hand.x), std::round(p2.x));
        EXPECT_EQ(std::round(hand.y), std::round(p2.y));
        EXPECT_GT(hand.my_alpha, 0.5);
    }

    // Back to two hooks, the cut is broken off.
    ASSERT_TRUE(g.run_until([&] { return hand.TUT_ACTION == o_tut_hand_3::cut && hand.order == 1; }, 200));
    g.room().find(fired)->destroy();
    g.frame();
    EXPECT_NE(hand.TUT_ACTION, o_tut_hand_3::cut);
}

}  // namespace
