// The keys a desktop player reaches for: Esc, which is the back key too but quits from the
// menu only when pressed twice, and P, which pauses and resumes a run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "menus/quit_prompt.h"
#include "test_buttons_support.h"

namespace {

// Plays short scripts of key presses and taps on a GameHarness and reads the outcome from the quit
// flag, the room, the overlay, the update rate, button counts and the quit prompt's alpha. A test
// first brings the game to a known state, the menu at rest or an empty run, because a press made
// during a fade is meant to do nothing. Time is counted in frames, 60 to the second, so the
// two-second limit is 120.
o_quit_prompt& prompt(GameHarness& g) {
    // The reference leads to an object the runtime holds, so it must not be used once the harness
    // is gone. With no prompt there, the throw fails the test.
    for (const auto& i : g.runtime().globals())
        if (auto* p = dynamic_cast<o_quit_prompt*>(i.get())) return *p;
    throw std::logic_error("no quit prompt");
}

bool paused(GameHarness& g) {
    return overlay_screen() == Screen::pause && g.room().world().update_rate() == 0 &&
           count_of<o_button_fast_menu>(g) == 0;
}
bool running(GameHarness& g) {
    return overlay_screen() == Screen::none && g.room().world().update_rate() == 60 &&
           count_of<o_button_fast_menu>(g) == 1;
}

// A press of a key, or a tap on the empty shaft beside the menu, so many frames after the last.
struct Step {
    // Counted from press to press, the press's own frame included: 60 means 59 frames run and then
    // the key. Both 0 and 1 mean at once.
    int after;
    enum { esc, backspace, tap } what;
};

// The limit itself still counts: a second Esc after 120 frames quits, one after 150 does not. A
// late Esc is a first one again, so with presses at 0, 150 and 180 the third quits, 30 frames
// after the second. A tap cancels the first Esc, so two presses 40 frames apart with a tap between
// them do not quit.
TEST(EscKey, QuitsFromTheMenuOnlyWhenPressedTwiceWithinTwoSeconds) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool quits;
    } cases[] = {
        {"one Esc", {{0, Step::esc}}, false},
        {"two, a second apart", {{0, Step::esc}, {60, Step::esc}}, true},
        {"two, the second at two seconds", {{0, Step::esc}, {120, Step::esc}}, true},
        {"two, 2.5 s apart", {{0, Step::esc}, {150, Step::esc}}, false},
        {"2.5 s apart, then a third soon after", {{0, Step::esc}, {150, Step::esc}, {30, Step::esc}}, true},
        {"a tap between the two", {{0, Step::esc}, {20, Step::tap}, {20, Step::esc}}, false},
        {"Esc, then Backspace, which quits as ever", {{0, Step::esc}, {30, Step::backspace}}, true},
        {"Backspace alone", {{0, Step::backspace}}, true},
    };
    for (const auto& c : cases) {
        GameHarness g;
        g.run(40);
        ASSERT_TRUE(menu_at_rest(g));
        for (const Step& s : c.steps) {
            g.run(s.after - 1 > 0 ? s.after - 1 : 0);
            if (s.what == Step::tap)
                g.tap(10, 10);
            else
                g.key(s.what == Step::esc ? Key::ESCAPE : Key::BACK);
        }
        // A quit that is due must show right after the last press. Where none is due, 30 more
        // frames give a late one time to show.
        if (!c.quits) g.run(30);
        EXPECT_EQ(g.runtime().quitting(), c.quits) << c.name;
    }
}

TEST(EscKey, TheFirstEscOnTheMenuShowsALineThatFadesWhenTheTwoSecondsAreOver) {
    GameHarness g;
    g.run(40);
    ASSERT_TRUE(menu_at_rest(g));
    EXPECT_EQ(prompt(g).alpha, 0);
    g.key(Key::ESCAPE);
    EXPECT_EQ(prompt(g).alpha, 1);
    // 119 frames is one short of the limit, 2 more make 121 and pass it, and after another 30 the
    // line must be gone altogether.
    g.run(119);
    EXPECT_EQ(prompt(g).alpha, 1) << "while a second Esc would quit";
    g.run(2);
    EXPECT_LT(prompt(g).alpha, 1);
    g.run(30);
    EXPECT_EQ(prompt(g).alpha, 0);
    EXPECT_FALSE(g.runtime().quitting());
}

// Everywhere the back key does not quit, Esc does exactly what it does, silently.
TEST(EscKey, IsTheBackKeyInARunOnThePauseScreenAndInTheShopAndSettings) {
    for (const eng::KeyCode key : {Key::BACK, Key::ESCAPE}) {
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        g.key(key);
        EXPECT_TRUE(paused(g)) << key_name(key);
        g.run(10);
        g.key(key);
        ASSERT_TRUE(arrived(g, "r_menu_just")) << key_name(key);
        EXPECT_EQ(sounds_named("sn_button"), 0);
        EXPECT_EQ(prompt(g).alpha, 0) << "no line where the key does not quit";

        for (const Offset button : {layout::shop, layout::settings}) {
            ASSERT_TRUE(menu_at_rest(g));
            tap_at(g, button);
            ASSERT_TRUE(g.run_until([] { return !room_fading(); }, 60));
            // The wait above would also succeed if the tap had started no fade, so the name proves
            // that the menu was really left.
            ASSERT_NE(g.room().name(), "r_menu_just");
            g.key(key);
            g.run(3);
            g.key(key);  // during the fade, which takes no key
            ASSERT_TRUE(arrived(g, "r_menu_just")) << key_name(key);
            // A key kept over from the fade would act on the menu, where BACK quits at once.
            EXPECT_FALSE(g.runtime().quitting()) << key_name(key);
        }
    }
}

TEST(PKey, PausesAndResumesARunSilently) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_TRUE(running(g));
    g.key(Key::P);
    EXPECT_TRUE(paused(g));
    EXPECT_EQ(count_of<o_button_play>(g), 1);
    g.run(5);
    g.key(Key::P);
    EXPECT_TRUE(running(g));
    g.key(Key::P);  // at once, while the pause screen still shrinks away
    EXPECT_TRUE(paused(g));
    g.run(40);
    g.key(Key::P);
    EXPECT_TRUE(running(g));
    EXPECT_EQ(sounds_named("sn_button"), 0);
    EXPECT_EQ(g.room().name(), "r_game");
}

TEST(PKey, DoesNothingInAFadeOnTheMenuInTheShopOrOnceTheRunIsOver) {
    // Compares the state on both sides of one press. Whether a fade was on is noted before the
    // press, so a key that cut the fade short is caught too.
    const auto unchanged_by_p = [](GameHarness& g, const char* where) {
        const nlohmann::json before = g.state();
        const bool fading = room_fading();
        g.key(Key::P);
        const nlohmann::json after = g.state();
        for (const char* field : {"room", "MENU", "END", "black_toggle", "button_toggle"})
            EXPECT_EQ(after[field], before[field]) << where << ": " << field;
        // A name absent from the instances reads as 0, so a button that is there neither before
        // nor after compares equal.
        EXPECT_EQ(after["instances"].value("o_button_play", 0), before["instances"].value("o_button_play", 0))
            << where;
        EXPECT_EQ(after["instances"].value("o_button_fast_menu", 0),
                  before["instances"].value("o_button_fast_menu", 0))
            << where;
        if (fading) {
            EXPECT_TRUE(room_fading()) << where;
        }
    };
    {
        GameHarness g;
        g.run(40);
        ASSERT_TRUE(menu_at_rest(g));
        unchanged_by_p(g, "the menu");
        tap_at(g, layout::shop);
        g.run(3);
        unchanged_by_p(g, "the fade to the shop");
        ASSERT_TRUE(arrived(g, "r_shop_skin"));
        unchanged_by_p(g, "the shop");
    }
    {
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        restart_room();
        g.run(3);
        unchanged_by_p(g, "the fade of a restart");
        EXPECT_NE(g.room().world().update_rate(), 0);
    }
    {
        GameHarness g;
        ASSERT_TRUE(g.enter_empty_play());
        strike_wrong_colour(g);
        // P is tried twice after the strike: here, with the run over but its screen not yet open,
        // and again once that screen is up.
        ASSERT_TRUE(g.run_until([] { return run_controller()->ending == RunEnding::over; }, 60));
        unchanged_by_p(g, "between the run's end and its game-over screen");
        ASSERT_TRUE(g.run_until([] { return overlay_screen() == Screen::game_over; }, 200));
        unchanged_by_p(g, "the game-over screen");
    }
}

}  // namespace
