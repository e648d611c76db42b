// Plays the bot-made demos in the game and writes what they pressed as their input.txt, with
// the demo's seed and length in demo.txt. Off by default: a demo's input is made once, and
// made again only when the game has changed so that it no longer plays what it is named for.
//
//   build/vorlin_tests --gtest_also_run_disabled_tests --gtest_filter='DemoInputs.*'
//   scripts/record_demos.sh      # then the end states the new inputs reach
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../play/climbing_player.h"
#include "../tutorial/playthrough.h"
#include "demo_files.h"
#include "game_harness.h"
#include "shell/input_script.h"
#include "temp_folder.h"

namespace {

constexpr double play_x = 192, play_y = 282;            // the menu's hero, which starts a run
constexpr double mode_next_x = 290, mode_next_y = 415;  // the mode switch's right arrow
constexpr int end_frames = 120;                         // the screen the demo ends on settles

class DemoInputs : public TempFolderTest {
protected:
    // A game on the demo's own save folder (when it has one), recording every frame's input.
    std::unique_ptr<GameHarness> boot(const std::string& name, std::uint64_t seed) {
        demo_ = std::filesystem::path(VORLIN_DEMO_DIR) / name;
        seed_ = seed;
        std::error_code ec;
        if (std::filesystem::exists(demo_ / "save"))
            std::filesystem::copy(demo_ / "save", dir, std::filesystem::copy_options::recursive, ec);
        auto g = std::make_unique<GameHarness>(seed, dir);
        g->watch_input = [this](long frame, const eng::InputSample& now) {
            recorder_.record(frame, before_, now);
            before_ = now;
            before_.next_frame();
        };
        return g;
    }

    void write(GameHarness& g) {
        g.run(end_frames);
        ASSERT_TRUE(recorder_.save(demo_ / "input.txt",
                                   "# vorlin input, replay with --seed " + std::to_string(seed_) + "\n"));
        DemoFile demo = DemoFile::read(demo_ / "demo.txt");
        demo.seed = seed_;
        demo.frames = g.game().frame();
        demo.expected.clear();
        ASSERT_TRUE(demo.write(demo_ / "demo.txt"));
    }

    // Climbs as long as the run lasts, at most for the given frames.
    static void climb(GameHarness& g, long frames) {
        ClimbingPlayer player{g};
        const o_control* control = run_controller();
        const long until = g.game().frame() + frames;
        while (g.game().frame() < until && control->ending == RunEnding::playing) {
            if (auto t = player.target(); t && lines_number() < rope_limit() && player.fire_at(*t)) g.run(20);
            player.cut_ropes(true);
            g.run(15);
        }
    }

private:
    std::filesystem::path demo_;
    std::uint64_t seed_ = 0;
    InputRecorder recorder_;
    eng::InputSample before_;
};

}  // namespace

TEST_F(DemoInputs, DISABLED_ClassicClimb) {
    auto g = boot("classic_climb", 1);
    g->run(60);
    g->tap(play_x, play_y);
    g->run(90);
    climb(*g, 60 * 150);
    write(*g);
}

TEST_F(DemoInputs, DISABLED_TimeUp) {
    auto g = boot("time_up", 5);
    g->run(60);
    g->tap(mode_next_x, mode_next_y);
    g->run(140);
    g->tap(play_x, play_y);
    g->run(90);
    climb(*g, 60 * 150);
    EXPECT_EQ(g->state()["REASON"], "Time's Up");
    write(*g);
}

TEST_F(DemoInputs, DISABLED_Tutorial) {
    auto g = boot("tutorial", 1);
    Playthrough p(*g);
    ASSERT_TRUE(p.start_in_menu());
    ASSERT_TRUE(p.play_first_lesson());
    ASSERT_TRUE(p.arrive_in("r_tut_1"));
    ASSERT_TRUE(p.play_jump_lesson());
    ASSERT_TRUE(p.arrive_in("r_tut_2"));
    ASSERT_TRUE(p.play_double_tap_lesson());
    ASSERT_TRUE(p.arrive_in("r_tut_3"));
    ASSERT_TRUE(p.play_climbing_lesson());
    ASSERT_TRUE(p.arrive_in("r_game"));
    write(*g);
}
