#include <gtest/gtest.h>

#include <fstream>

#include "game_harness.h"
#include "play/control.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "save/save_store.h"
#include "shell/globals.h"
#include "shell/sound.h"

namespace {

SaveMap saved(const GameHarness& g) { return save_map_from_text(read_sav_value(g.save_dir())); }

class SaveStore : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vorlin-save-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(SaveStore, AnOlderFileIsUpgradedAndKeepsWhatItHeld) {
    write_sav_value(dir_, R"({"GAME_VERSION":"0.9.0","COINS":42,"TOP_SCORE":7,"TOP_SCORE_TIME":3,)"
                          R"("SKINS":-1,"MY_SKIN":5,"TUTORIAL":-1,"MUSIC_ON":0,"SOUND_ON":1,"EXTRA":"kept"})");
    GameHarness g(1, dir_);
    EXPECT_EQ(G.SAV_MAP["COINS"], 42);
    EXPECT_EQ(G.SAV_MAP["LIKE_B"], -1);
    EXPECT_EQ(G.SAV_MAP["REMIND_BUTTONS_SHOP"], 0);
    EXPECT_EQ(G.SAV_MAP["GAME_VERSION"], "1.0.0");
    EXPECT_EQ(G.TUTORIAL, -1);
    EXPECT_EQ(G.MUSIC_ON, 0);
    EXPECT_DOUBLE_EQ(G.audio->gain("ms_music_0"), 0.0);
    EXPECT_EQ(saved(g)["GAME_VERSION"], "0.9.0");  // not written until the next write
    g.run(3);
    g.quit();
    EXPECT_EQ(saved(g)["GAME_VERSION"], "1.0.0");
    EXPECT_EQ(saved(g)["EXTRA"], "kept");
}

TEST_F(SaveStore, GarbageInTheFileNeverStopsTheGame) {
    std::filesystem::create_directories(dir_);
    for (const char* text : {"[MAIN]\nSAV={\"COINS\":12,\"TOP_SC", "\x01\x02garbage", "[MAIN]\nSAV=\n"}) {
        { std::ofstream(dir_ / "SAV.sav") << text; }
        GameHarness g(1, dir_);
        g.run(40);
        EXPECT_EQ(g.state()["room"], "r_menu_just");
        EXPECT_EQ(G.SAV_MAP.size(), 11u) << text;
    }
}

TEST_F(SaveStore, BestScoreGoesToTheModesKeyAndNotDuringTheTutorial) {
    GameHarness g(1, dir_);
    g.run(40);
    G.TUTORIAL = 1;
    sv_topscore_set(9);
    EXPECT_EQ(G.SAV_MAP["TOP_SCORE"], 0);
    G.TUTORIAL = -1;
    sv_topscore_set(9);
    EXPECT_EQ(G.SAV_MAP["TOP_SCORE"], 9);
    run_controller()->MODE_TYPE = 1;
    sv_topscore_set(4);
    EXPECT_EQ(G.SAV_MAP["TOP_SCORE_TIME"], 4);
    EXPECT_EQ(G.SAV_MAP["TOP_SCORE"], 9);
}

TEST_F(SaveStore, TheLKeyResetsTheFileButLeavesAThousandCoinsInMemory) {
    GameHarness g(1, dir_);
    g.run(40);
    G.SAV_MAP["COINS"] = 77;
    G.SAV_MAP["TUTORIAL"] = -1;
    G.TUTORIAL = -1;
    g.key(Key::L);
    EXPECT_EQ(saved(g)["COINS"], 0);
    EXPECT_EQ(G.SAV_MAP["COINS"], 1000);
    EXPECT_EQ(G.TUTORIAL, 1);
    g.quit();
    EXPECT_EQ(saved(g)["COINS"], 1000);
}

TEST_F(SaveStore, AFileThatVanishedIsWrittenAgainWithoutLosingProgress) {
    GameHarness g(1, dir_);
    g.run(40);
    G.SAV_MAP["COINS"] = 321;
    G.SAV_MAP["SKINS"] = "grid";
    std::filesystem::remove(dir_ / "SAV.sav");
    sv_update();
    EXPECT_EQ(saved(g)["COINS"], 321);
    std::filesystem::remove(dir_ / "SAV.sav");
    sv_skins_update("grid-after-buying");
    EXPECT_EQ(saved(g)["SKINS"], "grid-after-buying");
    EXPECT_EQ(saved(g)["COINS"], 321);
}

TEST_F(SaveStore, EffectsOffStillPlaySilentlyAndRegainTheirGain) {
    GameHarness g(1, dir_);
    g.run(2);
    sound_set_gain("sn_coin", 0.7);
    G.SOUND_ON = 0;
    s_play("sn_coin");
    EXPECT_EQ(G.sound_log.back().name, "sn_coin");
    EXPECT_DOUBLE_EQ(G.audio->gain("sn_coin"), 0.0);
    G.SOUND_ON = 1;
    s_play("sn_coin");
    EXPECT_DOUBLE_EQ(G.audio->gain("sn_coin"), 0.7);
}
