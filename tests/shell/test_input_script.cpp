/*
 * Checks the text scripts that stand in for a player's input. InputScript parses the text, then
 * apply puts the events of one frame into an InputSample, which the game takes in its tick.
 * InputRecorder goes the other way, turning the samples of a run back into a script. The last test
 * closes the circle: a run, its recording saved and loaded, and the same final state again.
 */
#include <gtest/gtest.h>

#include "game_harness.h"
#include "shell/input_script.h"

TEST(InputScript, AMalformedLineNamesItsNumberAndTheFault) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c :
         {Case{"0 press 1 2\nx press 1 2\n", "in:2: the frame"}, Case{"5\n", "in:1: an event is missing"},
          Case{"1 jump 3 4\n", "in:1: unknown event \"jump\""},
          Case{"# fine\n1 press 3\n", "in:2: press takes two numbers"},
          Case{"1 move a b\n", "in:1: move: X and Y must be finite numbers"},
          Case{"1 press nan 2\n", "in:1: press: X and Y must be finite numbers"},
          Case{"0 move 1 2\n1 release 1 inf\n", "in:2: release: X and Y must be finite"},
          Case{"1 secondary -infinity 0\n", "in:1: secondary: X and Y must be finite"},
          Case{"1 move 3 NAN\n", "in:1: move: X and Y must be finite"},
          Case{"1 key ESC\n", "in:1: unknown key \"ESC\""}, Case{"1 hold\n", "in:1: hold takes one key name"},
          Case{"1 interrupt now\n", "in:1: interrupt takes nothing more"}}) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "in", error)) << c.text;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

TEST(InputScript, EventsLandInTheirFrameInOrder) {
    std::string error;
    auto script = InputScript::parse("3 press 10 20 # comment\n3 release 11 21\n4 hold UP\n", "in", error);
    ASSERT_TRUE(script) << error;
    eng::InputSample s;
    script->apply(2, s);
    EXPECT_FALSE(s.pressed);
    script->apply(3, s);
    // A press and release within one frame must both show, though nothing is held at its end; the
    // position is that of the later event.
    EXPECT_TRUE(s.pressed && s.released && !s.held);
    EXPECT_EQ(s.x, 11);
    s.next_frame();
    script->apply(4, s);
    EXPECT_TRUE(s.key_pressed_now(Key::UP) && s.key_down(Key::UP));
}

namespace {

nlohmann::json play(const InputScript& script, int frames, InputRecorder* recorder = nullptr) {
    // Every play starts a new game with the same 42, so two plays can differ only through their
    // scripts.
    GameHarness g(42);
    eng::InputSample sample;
    for (int f = 0; f < frames; ++f) {
        // apply changes the sample in place, so the copy must be taken first for the recorder to
        // compare the two. The game ticks after that, and next_frame comes last to ready the
        // sample for the following frame.
        const eng::InputSample before = sample;
        script.apply(f, sample);
        if (recorder) recorder->record(f, before, sample);
        g.game().tick(sample, false);
        sample.next_frame();
    }
    auto s = g.state();
    s.erase("analytics");  // nothing in it depends on the run, but keep the comparison about play
    return s;
}

}  // namespace

TEST(InputScript, ARecordedRunReplaysToTheSameState) {
    std::string error;
    // Start the run from the menu, aim and fire up-left, swipe across the view, tap keys, lose
    // the window.
    auto script = InputScript::parse(
        "70 press 192 256\n71 release 192 256\n100 press 192 256\n101 move 120 150\n"
        "104 release 100 100\n140 press 40 300\n145 release 340 280\n150 key RIGHT\n"
        "151 hold UP\n155 unhold UP\n160 secondary 200 200\n170 interrupt\n",
        "run", error);
    ASSERT_TRUE(script) << error;
    InputRecorder recorder;
    const auto first = play(*script, 240, &recorder);
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vorlin-rec-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    ASSERT_TRUE(recorder.save(dir / "rec.txt", "# test\n"));
    auto replay = InputScript::load(dir / "rec.txt", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(play(*replay, 240), first);
    // Playing the original again without a recorder tells the causes apart: if this fails too, the
    // run itself isn't repeatable or recording disturbs it, and the saved script isn't to blame.
    EXPECT_EQ(play(*script, 240), first);
    std::filesystem::remove_all(dir);
}
