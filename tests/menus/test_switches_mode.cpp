// The mode switch of the menu screen.
#include <gtest/gtest.h>

#include "menus/switches.h"
#include "test_switches_support.h"

using namespace switch_support;

namespace {

GameMode mode() { return run_controller()->MODE_TYPE; }

class ModeSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        sw = s.g->room().first<o_button_mode_slider>();
        ASSERT_NE(sw, nullptr);
        ASSERT_EQ(mode(), GameMode::classic);
        x = s.vx();
        y = s.vy(mode_dy);
    }
    // Holds the label dragged by dx until it has caught up with the pointer.
    void drag_to(double dx) {
        s.g->move(x + dx, y);
        ASSERT_TRUE(s.g->run_until([&] { return sw->OFF_x == dx; }, 120)) << sw->OFF_x;
    }
    bool rests() { return sw->label == o_button_mode_slider::Label::resting; }

    Screens s;
    o_button_mode_slider* sw = nullptr;
    double x = 0, y = 0;
};

}  // namespace

TEST_F(ModeSwitch, ShowsTheModeAndFadesIn) {
    EXPECT_EQ(sw->TEXT, "Classic Mode");
    EXPECT_EQ(sw->PREV_TEXT, "Time Mode");
    EXPECT_EQ(sw->text_alpha, 1);
    EXPECT_EQ(sw->OFF_x, 0);
}

// Every 98 pixels of dragging turn the drum once, whichever way the drag goes on.
TEST_F(ModeSwitch, EachNinetyEightPixelsOfADragSwitchTheMode) {
    for (const double second : {98.0, -98.0}) {
        SCOPED_TRACE(second);
        s.g->press(x, y);
        s.g->move(x + 97, y);
        s.g->run(60);
        EXPECT_EQ(mode(), GameMode::classic) << "one pixel short";
        s.g->move(x + 98, y);
        ASSERT_TRUE(s.g->run_until([&] { return mode() == GameMode::time; }, 120));
        EXPECT_EQ(sw->OFF_x, 0);
        EXPECT_EQ(sw->TEXT, "Time Mode");
        EXPECT_EQ(sw->PREV_TEXT, "Classic Mode");
        s.g->move(x + 98 + second, y);
        ASSERT_TRUE(s.g->run_until([&] { return mode() == GameMode::classic; }, 120));
        EXPECT_EQ(sw->TEXT, "Classic Mode");
        s.g->release(x + 98 + second, y);
        ASSERT_TRUE(s.g->run_until([&] { return rests(); }, 60));
        EXPECT_EQ(mode(), GameMode::classic);
        EXPECT_EQ(sw->OFF_x, 0);
    }
}

// Let go, the label rolls on to the end beyond 48 pixels and switches there; up to 48 it
// comes back without a switch.
TEST_F(ModeSwitch, ALetGoLabelCompletesTheSwitchBeyondFortyEightPixels) {
    struct Case {
        double let_go;
        bool switches;
    };
    for (const Case c : {Case{49, true}, Case{48, false}, Case{-49, true}, Case{-48, false}}) {
        SCOPED_TRACE(c.let_go);
        const GameMode before = mode();
        s.g->press(x, y);
        drag_to(c.let_go);
        s.g->release(x + c.let_go, y);
        EXPECT_FALSE(rests());
        ASSERT_TRUE(s.g->run_until([&] { return rests(); }, 60));
        EXPECT_EQ(sw->OFF_x, 0);
        const GameMode expected = c.switches ? other_mode(before) : before;
        EXPECT_EQ(mode(), expected);
        EXPECT_EQ(process.main->GAME_MODE, expected);
    }
}

// A tap on an end square slides the label to that end; the mode switches on arrival.
TEST_F(ModeSwitch, ATapOnEitherEndSlidesTheLabelThereAndSwitchesOnArrival) {
    for (const double end : {end_x, -end_x}) {
        SCOPED_TRACE(end);
        const GameMode before = mode();
        s.g->tap(x + end, y);
        s.g->run(6);
        EXPECT_EQ(mode(), before) << "still sliding";
        EXPECT_GT(sw->OFF_x * end, 0) << "towards the tapped end";
        ASSERT_TRUE(s.g->run_until([&] { return rests(); }, 30));
        EXPECT_EQ(mode(), other_mode(before));
        EXPECT_EQ(sw->OFF_x, 0);
    }
}

// A tap in the middle switches at once; the label blinks out and back in.
TEST_F(ModeSwitch, ATapInTheMiddleSwitchesAtOnceAndBlinksTheLabel) {
    s.g->tap(x, y);
    EXPECT_EQ(mode(), GameMode::time);
    EXPECT_EQ(sw->TEXT, "Time Mode");
    EXPECT_LT(sw->text_alpha, 1);
    ASSERT_TRUE(s.g->run_until([&] { return sw->text_alpha == 0; }, 30));
    ASSERT_TRUE(s.g->run_until([&] { return sw->text_alpha == 1; }, 30));
    EXPECT_EQ(sw->TEXT, "Time Mode");
    EXPECT_EQ(mode(), GameMode::time);
}

// Once a tap is over, the switch keeps nothing of it: a press and drag elsewhere on the
// screen leaves the label where it is.
TEST_F(ModeSwitch, APressElsewhereAfterATapDoesNotMoveTheLabel) {
    for (const double tap_dx : {0.0, end_x}) {
        SCOPED_TRACE(tap_dx);
        s.g->tap(x + tap_dx, y);
        ASSERT_TRUE(s.g->run_until([&] { return rests() && sw->text_alpha == 1; }, 60));
        const GameMode after_tap = mode();
        s.g->press(x, y - 150);
        for (int i = 1; i <= 30; ++i) s.g->move(x + 5 * i, y - 150);
        EXPECT_EQ(sw->OFF_x, 0);
        s.g->release(x + 150, y - 150);
        s.g->run(30);
        EXPECT_EQ(sw->OFF_x, 0);
        EXPECT_EQ(mode(), after_tap);
    }
}

TEST_F(ModeSwitch, TimeChosenOnTheSwitchIsWhatRestartFromTheMenuPlays) {
    s.g->tap(x, y);
    ASSERT_EQ(mode(), GameMode::time);
    restart_room();
    ASSERT_TRUE(s.g->run_until([] { return !room_fading(); }, 60));
    EXPECT_EQ(s.g->room().name(), "r_time_game");
}

TEST(ModeSwitchTutorial, TheMenuHasNoModeSwitchWhileTheTutorialRuns) {
    Screens s({.tutorial = 1});
    EXPECT_EQ(s.g->room().first<o_button_mode_slider>(), nullptr);
    EXPECT_FALSE(s.g->state()["instances"].contains("o_button_mode_slider"));
}
