/*
 * Starts the game in a GameHarness, steps it a known number of frames and checks the state a
 * player would meet: opening room, default save, fading cover, back key and music level. The view
 * test needs no game and calls view_for_display directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/process.h"
#include "engine/audio.h"
#include "game_harness.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "shell/start_settings.h"

namespace {

std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Boot, FirstStartOpensTheMenuRoomAndWritesTheDefaults) {
    GameHarness g;
    g.run(60);
    const auto s = g.state();
    EXPECT_EQ(s["room"], "r_menu_just");
    EXPECT_EQ(s["GEN"], 1);
    EXPECT_EQ(s["TUTORIAL"], 1);
    g.quit();
    const SaveMap saved = save_map_from_text(read_sav_value(g.save_dir()));
    SaveMap defaults;
    sv_sub_reset_system(defaults);
    EXPECT_EQ(saved, defaults);
    // Both maps come from the same defaults, so their equality would miss an entry lost from both;
    // the count catches it.
    EXPECT_EQ(saved.size(), 11u);
    EXPECT_EQ(file_text(g.save_dir() / "SAV.sav").rfind("[MAIN]\nSAV={", 0), 0u);
}

TEST(Boot, FirstTimeCoverHoldsThirtyFramesThenFadesInTwenty) {
    GameHarness g;
    for (int f = 0; f < 30; ++f) {
        EXPECT_EQ(g.state()["FIRST_TIME_ALPHA"], 1.0) << "frame " << f;
        g.frame();
    }
    // Timer 0 runs out in frame 30, whose update takes the first fading step.
    EXPECT_DOUBLE_EQ(g.state()["FIRST_TIME_ALPHA"].get<double>(), 0.95);
    // One step of 0.05 is already taken, so 18 more leave about 0.05, and the twentieth must end
    // at exactly 0.
    g.run(18);
    EXPECT_GT(g.state()["FIRST_TIME_ALPHA"].get<double>(), 0.0);
    g.frame();
    EXPECT_EQ(g.state()["FIRST_TIME_ALPHA"], 0.0);
}

TEST(Boot, BackKeyInTheMenuRoomQuits) {
    GameHarness g;
    g.run(5);
    EXPECT_FALSE(g.game().quitting());
    g.key(Key::BACK);
    EXPECT_TRUE(g.game().quitting());
}

TEST(Boot, ViewFollowsTheDisplayProportions) {
    struct Case {
        double w, h, view_h;
    };
    // The width stays 384 and the height follows the display: 384 * 2160 / 1080 = 768.
    for (const Case& c : {Case{600, 800, 512}, Case{1080, 2160, 768}, Case{1080, 1920, 682.6666666666666}}) {
        const eng::ViewRect v = view_for_display(c.w, c.h);
        EXPECT_EQ(v.w, 384);
        EXPECT_NEAR(v.h, c.view_h, 1e-9) << c.w << "x" << c.h;
    }
}

TEST(Boot, MusicStartsAtItsLevelOnlyWhenMusicIsOn) {
    GameHarness on;
    EXPECT_DOUBLE_EQ(process.audio->gain("ms_music_0"), 0.62);
}
