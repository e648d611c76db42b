/*
 * Plays the hero through the real game: aiming, cutting, starting from the menu, the Time mode
 * clock, crushes, contacts, eye and keys, and falling. A test builds a harness, usually enters a
 * settled play room, sends input and then looks at the live objects or at the JSON from state().
 * Input is given in view pixels while the hero, hooks and blocks live in room coordinates, so
 * positions pass through view_x and view_y on the way in. A hero must exist before the helpers are
 * used, because they dereference the first one found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/main_control.h"
#include "core/process.h"
#include "engine/mathx.h"
#include "game_harness.h"
#include "menus/fast_menu.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "presentation/effects.h"

namespace {

// Long enough for the start hooks to reach the walls and the hero to settle on its ropes.
constexpr int settle = 120;

// A play room with the menu and the tutorial out of the way.
void enter(GameHarness& g, const char* room_name) {
    g.run(40);
    G.TUTORIAL = -1;
    room_trans(room_name, true);
    // The room's name alone is not enough: the fade must also be over before input is sent. The
    // wait gives up after 90 frames.
    ASSERT_TRUE(g.run_until([&] { return !room_fading() && g.room().name() == room_name; }, 90));
    g.run(settle);
}

// Looked up afresh on each call, so a room change leaves no stale reference behind.
o_hero& hero(GameHarness& g) { return *g.room().first<o_hero>(); }
double hero_vx(GameHarness& g) { return g.view_x(hero(g).x); }
double hero_vy(GameHarness& g) { return g.view_y(hero(g).y); }

// The state is kept in a local: a loop over a part of the temporary would outlive it.
int sounds_named(const GameHarness& g, const std::string& name) {
    const nlohmann::json state = g.state();
    int n = 0;
    for (const auto& s : state["sounds"])
        if (s["name"] == name) ++n;
    return n;
}

// Matches by prefix, whichever hit sound was picked, and keeps the order of the log so that a
// caller can take the last entry as the latest hit.
std::vector<std::string> hit_sounds(const GameHarness& g) {
    const nlohmann::json state = g.state();
    std::vector<std::string> hits;
    for (const auto& s : state["sounds"])
        if (s["name"].get<std::string>().starts_with("sn_hero_hit_")) hits.push_back(s["name"]);
    return hits;
}

// Gives null when no hook is flying, and the last one visited if there are several. Callers fetch
// it again after a frame instead of keeping the pointer.
o_hook* flying_hook(GameHarness& g) {
    o_hook* found = nullptr;
    g.room().each<o_hook>([&](o_hook& h) {
        if (h.FIXED == HookFix::flying) found = &h;
    });
    return found;
}

// Does segment a-b cross segment c-d? Kept apart from the game's own test of ropes.
bool segments_cross(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d) {
    // The cross product, whose sign tells on which side of the line p-q the point r lies. Two
    // segments cross when each has its ends on opposite sides of the other. For (0,0)-(10,0) and
    // (5,-5)-(5,5) the sides are -50 and 50, then 50 and -50, so both products are negative. A
    // mere touch gives 0 and does not count.
    auto side = [](eng::Vec2 p, eng::Vec2 q, eng::Vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

}  // namespace

// ---------------------------------------------------------------- aim and fire

struct Drag {
    const char* name;
    double dx, dy;  // from the hero, view pixels
};

class HeroFires : public testing::TestWithParam<Drag> {};

// The hook's angle, speed and distance are compared with the line from the hero to the release
// point, once right after the release and again one frame later, when its body is moving.
TEST_P(HeroFires, AHookFliesFromThirtyTwoPixelsOutTowardsTheRelease) {
    GameHarness g;
    enter(g, "r_game");
    const Drag drag = GetParam();
    g.press(hero_vx(g), hero_vy(g));
    ASSERT_TRUE(hero(g).PULL);
    g.move(hero_vx(g) + drag.dx / 2, hero_vy(g) + drag.dy / 2);
    // Taken before the release, since the hero may move during the frame that fires the hook.
    const double origin_x = hero(g).x, origin_y = hero(g).y;
    const double target_x = origin_x + drag.dx, target_y = origin_y + drag.dy;
    g.release(g.view_x(target_x), g.view_y(target_y));
    EXPECT_FALSE(hero(g).PULL);

    o_hook* hook = flying_hook(g);
    ASSERT_NE(hook, nullptr);
    const double aim = eng::point_direction(origin_x, origin_y, target_x, target_y);
    EXPECT_NEAR(hook->image_angle, aim, 1e-9);
    // The parts of a step of 20 along the aim, with y growing downwards, hence the minus on v.
    // LongUpRight is 200 pixels long, so h is 20 * 120 / 200 = 12 and v is -20 * 160 / 200 = -16.
    EXPECT_NEAR(hook->h, 20 * eng::dcos(aim), 1e-9);
    EXPECT_NEAR(hook->v, -20 * eng::dsin(aim), 1e-9);
    // One physics step has passed since it was made; it moved a little along the aim.
    EXPECT_NEAR(eng::point_distance(origin_x, origin_y, hook->x, hook->y), 32, 1.5);

    g.frame();
    hook = flying_hook(g);
    ASSERT_NE(hook, nullptr) << "the hook should still be flying";
    ASSERT_TRUE(hook->body);
    // The speed is read from the physics body, not from h and v, and is the same for each drag:
    // its length sets the direction only.
    const eng::Vec2 v = g.room().world().velocity(hook->body);
    EXPECT_NEAR(std::hypot(v.x, v.y), 2000, 1);
    EXPECT_NEAR(eng::point_direction(0, 0, v.x, v.y), aim, 0.5);
}

// The short drag draws no aim dots but fires all the same.
INSTANTIATE_TEST_SUITE_P(Drags, HeroFires,
                         testing::Values(Drag{"LongUpRight", 120, -160}, Drag{"ShortUpLeft", -50, -60},
                                         Drag{"SidewaysDown", 150, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hero, AReleaseBackOnTheTouchCircleCancelsTheAim) {
    GameHarness g;
    enter(g, "r_game");
    const int hooks = g.room().count<o_hook>();
    g.press(hero_vx(g), hero_vy(g));
    // The aim is first dragged well away, so it is the release 10 pixels from the hero's centre
    // that cancels it, not the lack of a drag.
    g.move(hero_vx(g) + 100, hero_vy(g) - 120);
    g.release(hero_vx(g) + 10, hero_vy(g));
    EXPECT_FALSE(hero(g).PULL);
    EXPECT_FALSE(hero(g).CUT);
    EXPECT_EQ(g.room().count<o_hook>(), hooks);
}

// One reason to refuse a new aim. The perk values are written straight into the run state, and
// pops_indicator tells whether the refusal should also show on the rope indicator.
struct Refusal {
    const char* name;
    int perk_extra, perk_jump;
    bool hook_flying;
    bool pops_indicator;
};

class HeroRefusesToAim : public testing::TestWithParam<Refusal> {};

TEST_P(HeroRefusesToAim, APressOnTheCircleNeitherAimsNorCuts) {
    GameHarness g;
    enter(g, "r_game");
    const Refusal r = GetParam();
    // The rope limit case rests on this count: with two ropes in place, an extra_ropes of -2
    // leaves no room for another.
    ASSERT_EQ(lines_number(), 2) << "both start ropes should be in place";
    if (r.hook_flying) {
        // Fires a hook straight up, so that the press further down comes while it is still on its
        // way.
        g.press(hero_vx(g), hero_vy(g));
        g.release(hero_vx(g), hero_vy(g) - 150);
        ASSERT_TRUE(hook_in_flight());
    }
    run_state().perks.extra_ropes = r.perk_extra;
    run_state().perks.jump = r.perk_jump;
    // Set to a known 1 just before the press, so any drop below 1 afterwards must come from the
    // refusal.
    run_controller()->indi_scale_timer = 1;
    g.press(hero_vx(g), hero_vy(g));
    EXPECT_FALSE(hero(g).PULL);
    EXPECT_FALSE(hero(g).CUT);
    EXPECT_EQ(run_controller()->indi_scale_timer < 1, r.pops_indicator);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroRefusesToAim,
                         testing::Values(Refusal{"HookInFlight", 0, 0, true, false},
                                         Refusal{"RopeLimitReached", -2, 0, false, true},
                                         Refusal{"JumpPerk", 0, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- cut

// A vertical swipe at x across the rope to the hook on that side of the hero.
void swipe_down(GameHarness& g, double x, double above, double below) {
    g.press(x, hero_vy(g) - above);
    g.move(x, hero_vy(g));
    g.release(x, hero_vy(g) + below);
}

TEST(HeroCuts, ASwipeAcrossARopeCutsItWithASoundAndASlash) {
    GameHarness g;
    enter(g, "r_game");
    ASSERT_EQ(lines_number(), 2);
    // The hero hangs near x 192, so x 300 meets the right-hand rope only and the left one must
    // survive.
    swipe_down(g, 300, 80, 80);
    EXPECT_FALSE(hero(g).CUT);
    EXPECT_EQ(lines_number(), 1);
    EXPECT_EQ(g.room().count<o_hook>(), 1);
    EXPECT_EQ(sounds_named(g, "sn_cut"), 1);
    const o_eff_slide* slide = g.room().first<o_eff_slide>();
    ASSERT_NE(slide, nullptr);
    // The slash is stretched to the length of the swipe, 80 + 80 = 160 pixels, as a share of 372,
    // which gives about 0.43. Its angle of 270 points down the screen.
    EXPECT_NEAR(slide->image_xscale, 160.0 / 372, 0.02);
    EXPECT_NEAR(slide->image_angle, 270, 1);
}

TEST(HeroCuts, ASwipeThatCrossesNoRopeDoesNothing) {
    GameHarness g;
    enter(g, "r_game");
    swipe_down(g, 300, 200, -120);  // ends well above the rope
    EXPECT_FALSE(hero(g).CUT);
    EXPECT_EQ(lines_number(), 2);
    EXPECT_EQ(sounds_named(g, "sn_cut"), 0);
    EXPECT_FALSE(g.room().exists<o_eff_slide>());
}

// The two cases share the same end point and differ in steepness alone, which decides whether the
// swipe is lengthened.
struct WallSwipe {
    const char* name;
    double angle;  // of the swipe, ending at x 370 just short of the right rope
    bool cuts;
};

class HeroCutsAtTheWall : public testing::TestWithParam<WallSwipe> {};

TEST_P(HeroCutsAtTheWall, ANearlyFlatSwipeReachesIntoTheWall) {
    GameHarness g;
    enter(g, "r_game");
    const WallSwipe w = GetParam();
    const o_hook* right = nullptr;
    // Picks the hook to the right of the hero. The line it registered is used below rather than
    // the hook's own position.
    g.room().each<o_hook>([&](o_hook& h) {
        if (h.x > hero(g).x) right = &h;
    });
    ASSERT_NE(right, nullptr);
    // The rope the cut is tested against: from the hook's registered point to the hero.
    const eng::Vec2 hook{right->line_list.hook_x, right->line_list.hook_y};
    const eng::Vec2 body{hero(g).x, hero(g).y};
    // End the swipe 6 pixels below the rope at x 370, heading up and to the right.
    const double end_x = 370;
    // The rope's height at x 370, by linear interpolation between hook and hero. The swipe's end
    // is set from this, so the test holds however far the rope sags.
    const double rope_y = hook.y + (body.y - hook.y) * (end_x - hook.x) / (body.x - hook.x);
    const eng::Vec2 end{end_x, rope_y + 6};
    // The swipe is laid out backwards from its end: it starts 60 pixels behind it, and reach lies
    // 32 pixels beyond it on the same line.
    const eng::Vec2 start{end.x - eng::lengthdir_x(60, w.angle), end.y - eng::lengthdir_y(60, w.angle)};
    const eng::Vec2 reach{end.x + eng::lengthdir_x(32, w.angle), end.y + eng::lengthdir_y(32, w.angle)};
    // These two checks prove the geometry for both angles. The steep swipe would also meet the
    // rope if it were lengthened, so its failure to cut comes from its angle and not from missing
    // the rope.
    ASSERT_FALSE(segments_cross(start, end, hook, body)) << "the swipe itself must stop short";
    ASSERT_TRUE(segments_cross(start, reach, hook, body)) << "32 pixels more must reach the rope";

    g.press(g.view_x(start.x), g.view_y(start.y));
    g.release(g.view_x(end.x), g.view_y(end.y));
    EXPECT_EQ(sounds_named(g, "sn_cut"), w.cuts ? 1 : 0);
    EXPECT_EQ(lines_number(), w.cuts ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Angles, HeroCutsAtTheWall,
                         testing::Values(WallSwipe{"Thirty", 30, true}, WallSwipe{"Sixty", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- menu mode

TEST(HeroInTheMenu, TappingTheHeroStartsTheRunInPlace) {
    GameHarness g;
    g.run(40);
    G.TUTORIAL = -1;
    ASSERT_EQ(g.room().name(), "r_menu_just");
    ASSERT_TRUE(run_state().at_menu);
    // The tap beside the hero comes first, while the menu is still up, to show that the place of
    // the tap matters and not just the touch.
    g.tap(hero_vx(g) + 150, hero_vy(g));  // off the hero: nothing
    EXPECT_TRUE(run_state().at_menu);
    EXPECT_FALSE(hero(g).CUT);

    g.tap(hero_vx(g), hero_vy(g));
    EXPECT_FALSE(run_state().at_menu);
    EXPECT_EQ(sounds_named(g, "sn_game_start"), 1);
    EXPECT_EQ(overlay()->MENU, Screen::none);
    EXPECT_FALSE(menu_open());
    // A running timer[1] shows that the controller has begun the run, beyond the menu having
    // closed.
    EXPECT_GT(run_controller()->timer[1], 0);
    bool started = false;
    const nlohmann::json state = g.state();
    for (const auto& e : state["analytics"])
        if (e["action"] == "Game Started") started = true;
    EXPECT_TRUE(started);
}

TEST(HeroInTheMenu, PressesNeitherAimNorCut) {
    GameHarness g;
    g.run(40);
    g.press(hero_vx(g), hero_vy(g));
    EXPECT_FALSE(hero(g).PULL);
    // The release is far from the hero, so this press does not count as a tap and the menu stays.
    // The second press then begins off the hero, where a cut would start in play.
    g.release(hero_vx(g) + 150, hero_vy(g) - 100);
    g.press(hero_vx(g) + 150, hero_vy(g) - 100);
    EXPECT_FALSE(hero(g).CUT);
    EXPECT_TRUE(run_state().at_menu);
}

// ---------------------------------------------------------------- Time mode

TEST(HeroTimeMode, TheLifeTimerStartsAtTheFirstTouchAndRunsOutAfterTenSeconds) {
    GameHarness g;
    enter(g, "r_time_game");
    ASSERT_EQ(run_controller()->MODE_TYPE, GameMode::time);
    // 600 frames are the ten seconds at 60 frames a second. The settling time in enter() has
    // already passed without using up any of them.
    EXPECT_EQ(hero(g).LIFE_TIMER, 600) << "no touch yet, no countdown";

    g.press(hero_vx(g), hero_vy(g));
    g.release(hero_vx(g), hero_vy(g));  // a cancel: the touch alone starts the clock
    // The press and the release take a frame each and already count against the clock, so the loop
    // adds 598 more to reach 600. The cap of 700 ends the loop if the run never stops.
    int frames = 2;
    while (g.state()["REASON"] != "Time's Up" && frames < 700) {
        EXPECT_EQ(g.state()["SCORE"], 0);
        g.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 600);
    EXPECT_EQ(hero(g).LIFE_TIMER, 0);
}

TEST(HeroTimeMode, TheLifeTimerStandsStillUnderTheDarkOverlay) {
    GameHarness g;
    enter(g, "r_time_game");
    g.tap(hero_vx(g), hero_vy(g));
    // Read after the tap, which has started the clock. The 100 frames under the overlay must cost
    // nothing, and the 10 after it exactly 10.
    const int left = hero(g).LIFE_TIMER;
    overlay()->black_toggle = 1;
    g.run(100);
    EXPECT_EQ(hero(g).LIFE_TIMER, left);
    overlay()->black_toggle = 0;
    g.run(10);
    EXPECT_EQ(hero(g).LIFE_TIMER, left - 10);
}

// ---------------------------------------------------------------- crush and contacts

TEST(Hero, ABlockOverTheHeroSmashesIt) {
    GameHarness g;
    enter(g, "r_game");
    // Placed on the hero's own centre, so the overlap is certain whatever the block does in its
    // first frame.
    g.room().create<o_block_colour>(hero(g).x, hero(g).y);
    g.frame();
    EXPECT_EQ(g.state()["REASON"], "Smashed");
    EXPECT_EQ(g.room().clear_colour, c_red);
    bool posted = false;
    const nlohmann::json state = g.state();
    // value() with a default is used because a logged call may lack one of the keys, and
    // operator[] on a const JSON object must not be given a missing key.
    for (const auto& c : state["game_services"])
        if (c.value("op", "") == "post_achievement" && c.value("id", "") == services().android_ids.other[1])
            posted = true;
    EXPECT_TRUE(posted);
}

TEST(Hero, HittingAWallSparksAndSoundsOnceUntilTheContactHasRested) {
    GameHarness g;
    enter(g, "r_game");
    // Without ropes nothing holds the hero back on its way to the wall.
    hooks_destroy_all(false);
    o_hero& h = hero(g);
    h.move_to(60, h.y);
    // 900 pixels a second is 15 a frame, enough to reach the wall within the eight frames run
    // below.
    g.room().world().set_velocity(h.body, {-900, 0});
    // The log may already hold hits from settling, so the test counts from here. Just one more may
    // appear, though the hero can touch the wall for several frames.
    const size_t before = hit_sounds(g).size();
    const int particles = g.state()["particles"];
    g.run(8);
    const std::vector<std::string> hits = hit_sounds(g);
    ASSERT_EQ(hits.size(), before + 1);
    EXPECT_GT(g.state()["particles"].get<int>(), particles);
    EXPECT_EQ(h.c_points_prev, 1);
    EXPECT_GE(process.audio->pitch(hits.back()), 0.95);
    EXPECT_LE(process.audio->pitch(hits.back()), 1.05);
    EXPECT_DOUBLE_EQ(process.audio->gain(hits.back()), 0.4);
}

TEST(Hero, ADoubleTapMakesTheHeroHopUpAndAside) {
    GameHarness g;
    enter(g, "r_game");
    const double x0 = hero(g).x, y0 = hero(g).y;
    g.secondary(100, 450);
    double highest = y0, widest = 0;
    for (int f = 0; f < 20; ++f) {
        g.frame();
        // y grows downwards, so the highest point is the smallest y. The sideways distance is
        // taken without its sign, since the hop may go either way.
        highest = std::min(highest, hero(g).y);
        widest = std::max(widest, std::abs(hero(g).x - x0));
    }
    EXPECT_GT(y0 - highest, 40);
    EXPECT_GT(widest, 10);
}

// ---------------------------------------------------------------- eye and keys

TEST(Hero, ABlinkClosesInTenFramesAndOpensInTen) {
    GameHarness g;
    enter(g, "r_game");
    o_hero& h = hero(g);
    // A timer at 0 makes the blink due at once, and a scale of 1 is the open eye. Ten frames each
    // way means the scale changes by a tenth a frame.
    h.SKIN_blink_timer = 0, h.SKIN_blink = 0, h.SKIN_scale = 1;
    int closing = 0, opening = 0;
    while (h.SKIN_scale > 0 && closing < 30) g.frame(), ++closing;
    while (h.SKIN_scale < 1 && opening < 30) g.frame(), ++opening;
    EXPECT_EQ(closing, 10);
    EXPECT_EQ(opening, 10);
    // Once the eye is open again, the wait for the next blink is set anew, between one and five
    // seconds.
    EXPECT_GE(h.SKIN_blink_timer, 60);
    EXPECT_LE(h.SKIN_blink_timer, 300);
}

TEST(Hero, SpaceTogglesDebugFlightAndDropsEveryHook) {
    GameHarness g;
    enter(g, "r_game");
    g.key(Key::SPACE);
    EXPECT_TRUE(hero(g).debug_mode);
    EXPECT_FALSE(g.room().exists<o_hook>());
    // The lift cancels gravity, which would add 800 px/s in these 30 frames: the hero drifts
    // on at the speed it had, only slowed by the air.
    const double vy = g.room().world().velocity(hero(g).body).y;
    g.run(30);
    const double drift = g.room().world().velocity(hero(g).body).y;
    // The speed may fall to half through drag but must not grow by more than 1, which it would if
    // any gravity were left.
    EXPECT_LE(std::abs(drift), std::abs(vy) + 1);
    EXPECT_GE(std::abs(drift), std::abs(vy) / 2);
    g.key(Key::SPACE);
    EXPECT_FALSE(hero(g).debug_mode);
    g.run(10);
    // Ten frames of gravity add about 800 / 3 = 267 pixels a second, so asking for 200 leaves room
    // for the air's drag.
    EXPECT_GT(g.room().world().velocity(hero(g).body).y, vy + 200) << "gravity is back";
}

TEST(Hero, TheSkinKeysStepThroughTheEyesAndWrap) {
    GameHarness g;
    enter(g, "r_game");
    hero(g).SKIN_image = 0;
    g.key(Key::LEFT);
    // One step left from 0 wraps to the last eye, 44. Two steps right then go over the end to 0
    // and on to 1.
    EXPECT_EQ(hero(g).SKIN_image, 44);
    g.key(Key::RIGHT);
    g.key(Key::RIGHT);
    EXPECT_EQ(hero(g).SKIN_image, 1);
}

// ---------------------------------------------------------------- fall check

TEST(HeroFalls, WithoutRopesTheRunEndsThirtyToThirtyFiveFramesAfterLeavingTheView) {
    GameHarness g;
    enter(g, "r_game");
    hooks_destroy_all(false);
    // Works out the view's lower edge on each call, because the view can move while the hero
    // falls. The hero must be 32 pixels past it.
    auto below = [&] { return hero(g).y > g.room().view.y + g.room().view.h + 32; };
    ASSERT_TRUE(g.run_until(below, 200));
    int frames = 0;
    while (g.state()["REASON"] != "Fallen" && frames < 60) g.frame(), ++frames;
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 35);
    EXPECT_TRUE(hero(g).DEAD);
    EXPECT_FALSE(hero(g).visible);
    EXPECT_EQ(g.state()["END"], 1);
    EXPECT_EQ(sounds_named(g, "sn_dead_0"), 0) << "a fall makes no death sound";
}

TEST(HeroFalls, AHeroBackInViewBeforeTheCheckEndsIsNotFallen) {
    GameHarness g;
    enter(g, "r_game");
    hooks_destroy_all(false);
    auto& view = g.room().view;
    // Waits for the fall check to be under way, so that what follows tests its being called off
    // and not its never starting.
    ASSERT_TRUE(g.run_until([&] { return hero(g).checking_under; }, 200));
    // 40 frames outlast the 35 a fall may take to end the run. The hero is put back and stopped in
    // each of them, as without ropes it would drop out again.
    for (int f = 0; f < 40; ++f) {
        hero(g).move_to(192, view.y + view.h / 2);
        g.room().world().set_velocity(hero(g).body, {0, 0});
        g.frame();
    }
    EXPECT_FALSE(hero(g).checking_under);
    EXPECT_FALSE(hero(g).DEAD);
    EXPECT_EQ(g.state()["REASON"], "");
    EXPECT_EQ(g.state()["END"], 0);
}

TEST(Hero, ComesToRestBetweenTwoLevelWallRopes) {
    GameHarness g;
    enter(g, "r_game");
    g.run(300);
    // Both start at the present height and are widened over one second, so their difference is the
    // full swing and not just the change from first frame to last.
    double low = hero(g).y, high = hero(g).y;
    for (int f = 0; f < 60; ++f) {
        g.frame();
        low = std::min(low, hero(g).y);
        high = std::max(high, hero(g).y);
    }
    EXPECT_LT(high - low, 3) << "still bobbing after five seconds";
    EXPECT_NEAR(hero(g).x, 192, 1);
}
