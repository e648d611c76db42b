// The pause screen holds the whole run: the world, and the run's own frame timers with it, and
// a screen opened again before the last one has shrunk away is still one screen.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "menus/buttons_board.h"
#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "play/death.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "play/run_state.h"
#include "test_buttons_support.h"

namespace {

// Catches a run in the middle of something, such as a fall, a hook's flight or a perk's countdown,
// opens the pause screen over it and checks that the recorded value has not moved after many
// frames. Where the run is then resumed, the same value must move again or the event must come to
// its end, which shows that it was held and not merely idle. Other tests leave the pause screen
// for another room, reopen it early or end the run beneath it. The 120 frames outlast the 40 and
// 30 within which a resumed fall or hook must finish.
constexpr int a_long_pause = 120;

// For tests that go on to tap a button of the pause screen. Those that need just the hold call
// tap_corner themselves and skip the wait for rest.
bool paused_at_rest(GameHarness& g) {
    tap_corner(g);
    return overlay_screen() == Screen::pause && menu_at_rest(g);
}

// Null when no hook is flying, so callers assert on the result before reading through it. With
// several in flight the last one visited wins.
o_hook* hook_in_flight_now(GameHarness& g) {
    o_hook* flying = nullptr;
    g.room().each<o_hook>([&](o_hook& h) {
        if (h.FIXED == HookFix::flying) flying = &h;
    });
    return flying;
}

}  // namespace

TEST(PauseScreen, ReopenedWhileShrinkingHasOneOfEachButtonAndItsBoardOpens) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_TRUE(paused_at_rest(g));
    tap_at(g, layout::play);
    // Three frames leave the first screen still shrinking when the corner is tapped again. Buttons
    // left over from it would then stand beside the new ones and be counted twice.
    g.run(3);
    ASSERT_TRUE(paused_at_rest(g));
    expect_one_of_each(g, {"o_button_play", "o_button_shop", "o_button_settings", "o_button_home",
                           "o_button_board"});
    // Taken just before the tap, so clicks from the earlier buttons do not count towards the one
    // expected here.
    const int clicks = sounds_named("sn_button");
    tap_at(g, layout::board);
    EXPECT_EQ(sounds_named("sn_button"), clicks + 1);
    g.run(15);
    expect_one_of_each(g, {"o_button_achievement", "o_button_leader"});
}

TEST(PauseScreen, HoldsTheFallCheckSoAFallIsJudgedOnlyOnceTheRunGoesOn) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    o_hero& h = hero(g);
    hooks_destroy_all(true);  // the hero falls
    // The pause has to land after the fall check has begun and before it has ended the run, or
    // there would be no timers to hold.
    ASSERT_TRUE(g.run_until([&] { return h.checking_under; }, 200));
    tap_corner(g);
    ASSERT_EQ(overlay_screen(), Screen::pause);
    const auto timers = h.timer;
    g.run(a_long_pause);
    EXPECT_EQ(h.timer, timers) << "the fall check's timers stand still under the pause screen";
    EXPECT_EQ(run_controller()->ending, RunEnding::playing);
    EXPECT_EQ(overlay_screen(), Screen::pause);
    EXPECT_TRUE(menu_open());
    EXPECT_EQ(count_of<o_button_play>(g), 1);

    tap_at(g, layout::play);
    // The fall ends the run within 40 frames of resuming, although three times as many passed
    // under the pause screen without a verdict.
    ASSERT_TRUE(g.run_until([] { return run_controller()->ending != RunEnding::playing; }, 40));
    EXPECT_EQ(run_controller()->REASON, "Fallen");
    ASSERT_TRUE(g.run_until([] { return overlay_screen() == Screen::game_over; }, 60));
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 0);
}

TEST(PauseScreen, AHookInFlightWaitsUnderItAndMissesOnlyOnceTheRunGoesOn) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    // The harness takes presses in view coordinates, so the hero's place in the world is converted
    // first.
    const double hx = g.view_x(hero(g).x), hy = g.view_y(hero(g).y);
    g.press(hx, hy);
    g.release(hx, hy - 150);  // straight up, where nothing stands
    ASSERT_NE(hook_in_flight_now(g), nullptr);
    tap_corner(g);
    ASSERT_EQ(overlay_screen(), Screen::pause);
    const o_hook& flying = *hook_in_flight_now(g);
    // The id is kept because the hook goes away when it misses. It is checked to be alive before
    // the reference is read again, and the last wait uses the id alone.
    const eng::Id id = flying.id;
    const double y = flying.y;
    g.run(a_long_pause);
    ASSERT_TRUE(g.room().alive(id));
    EXPECT_EQ(flying.y, y);
    tap_at(g, layout::play);
    g.run(3);
    ASSERT_TRUE(g.room().alive(id));
    EXPECT_LT(flying.y, y) << "it flies on from where it stood";
    EXPECT_TRUE(g.run_until([&] { return !g.room().alive(id); }, 30)) << "and misses in its own time";
    EXPECT_EQ(run_controller()->ending, RunEnding::playing);
}

TEST(PauseScreen, ARunningPerkKeepsItsTimeLeft) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    collect(*g.room().create<o_perk_extra>(60, hero(g).y - 200));
    ASSERT_TRUE(run_controller()->PERK_SPRITE.has_value());
    tap_corner(g);
    // Read after the pause has opened, since the timer may still run down until then.
    const double left = run_controller()->PERK_TIMER;
    g.run(a_long_pause);
    EXPECT_EQ(run_controller()->PERK_TIMER, left);
    tap_at(g, layout::play);
    g.run(10);
    EXPECT_LT(run_controller()->PERK_TIMER, left) << "and counts on once the run goes on";
}

// Left for the menu from the pause screen, a run leaves no perk in force for the next one.
TEST(PauseScreen, HomeLeavesNoPerkForTheNextRun) {
    using Pick = void (*)(GameHarness&);
    // The perks are handed straight to collect, so the hero need not reach them. The lambdas
    // capture nothing, which lets them convert to the plain function pointer Pick.
    const std::vector<std::pair<const char*, Pick>> perks = {
        {"extra", [](GameHarness& g) { collect(*g.room().create<o_perk_extra>(60, hero(g).y - 200)); }},
        {"minus", [](GameHarness& g) { collect(*g.room().create<o_perk_minus>(60, hero(g).y - 200)); }},
        {"fast", [](GameHarness& g) { collect(*g.room().create<o_perk_fast>(60, hero(g).y - 200)); }},
        {"colourless",
         [](GameHarness& g) { collect(*g.room().create<o_perk_colourless>(60, hero(g).y - 200)); }},
        {"colour dance",
         [](GameHarness& g) { collect(*g.room().create<o_perk_colourdance>(60, hero(g).y - 200)); }},
    };
    for (const auto& [name, pick] : perks) {
        SCOPED_TRACE(name);
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        pick(g);
        ASSERT_TRUE(paused_at_rest(g));
        tap_at(g, layout::home);
        ASSERT_TRUE(g.run_until([] { return room_fading(); }, 60));
        ASSERT_TRUE(arrived(g, "r_menu_just"));
        const Perks& p = run_state().perks;
        EXPECT_FALSE(p.fast || p.colourless || p.jump || p.colour_dance);
        EXPECT_EQ(p.extra_ropes, 0);
        // Four is the limit with no perk in force; a leftover extra rope would make it 5.
        EXPECT_EQ(rope_limit(), 4);
    }
}

// A visit to the shop or the settings from the pause screen, and back: the run's perk is in
// force as it was, as its icon and its time left say.
TEST(PauseScreen, AVisitAndBackKeepsTheRunsPerkInForce) {
    struct Row {
        Offset button;
        const char* visited;
        bool extra_rope;  // the perk taken: one rope more, or else the fast blocks
    };
    for (const Row& row :
         {Row{layout::shop, "r_shop_skin", true}, Row{layout::settings, "r_settings", false}}) {
        SCOPED_TRACE(row.visited);
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        const std::string run_room = g.room().name();
        // One row carries a perk kept as a number and the other one kept as a flag. The checks
        // below also expect the perk not taken to be off, so 4 + 1 = 5 ropes goes with normal
        // blocks, and 4 ropes with fast ones.
        if (row.extra_rope)
            collect(*g.room().create<o_perk_extra>(60, hero(g).y - 200));
        else
            collect(*g.room().create<o_perk_fast>(60, hero(g).y - 200));
        ASSERT_TRUE(paused_at_rest(g));
        tap_at(g, row.button);
        ASSERT_TRUE(g.run_until([] { return room_fading(); }, 60));
        ASSERT_TRUE(arrived(g, row.visited));
        g.run(30);
        tap_corner(g);
        ASSERT_TRUE(g.run_until([] { return room_fading(); }, 60));
        ASSERT_TRUE(arrived(g, run_room));
        EXPECT_EQ(run_state().perks.extra_ropes, row.extra_rope ? 1 : 0);
        EXPECT_EQ(rope_limit(), row.extra_rope ? 5 : 4);
        EXPECT_EQ(run_state().perks.fast, !row.extra_rope);
        EXPECT_GT(run_controller()->PERK_TIMER, 0);
    }
}

TEST(PauseScreen, HoldsTheDebugFlightToo) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    g.key(Key::SPACE);
    tap_corner(g);
    ASSERT_EQ(overlay_screen(), Screen::pause);
    const double y = hero(g).y;
    // A held key has to be in the sample of each frame, so the ticks are fed by hand for 30 frames
    // with UP down.
    eng::InputSample up;
    up.key_held[static_cast<int>(Key::UP)] = true;
    for (int i = 0; i < 30; ++i) g.game().tick(up, false);
    EXPECT_EQ(hero(g).y, y);
    EXPECT_EQ(run_controller()->ending, RunEnding::playing);
}

// However a run comes to end under its pause screen, the screen's play button cannot bring
// back a run that is over, nor a pause button into its game-over screen.
TEST(PauseScreen, PlayDoesNothingOnceTheRunIsOver) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_TRUE(paused_at_rest(g));
    // Ends the run directly, with the pause screen still up and the world already stopped. A play
    // button that still worked would set the update rate going again and bring back the corner
    // button.
    hero_dead("Smashed", true);
    tap_at(g, layout::play);  // while the screen shrinks away
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 0);
    EXPECT_EQ(g.room().world().update_rate(), 0);
    ASSERT_TRUE(g.run_until([] { return overlay_screen() == Screen::game_over; }, 120));
    ASSERT_TRUE(menu_at_rest(g));
    EXPECT_EQ(run_controller()->ending, RunEnding::game_over_shown);
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 0);
    // The place of the pause button is tapped on the game-over screen, where it must not open a
    // pause screen over the finished run.
    tap_corner(g);
    EXPECT_EQ(overlay_screen(), Screen::game_over);
    EXPECT_EQ(count_of<o_button_play>(g), 0);
}
