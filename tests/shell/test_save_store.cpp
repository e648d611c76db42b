/*
 * Checks how progress travels between the save file and memory. A test boots a GameHarness on a
 * folder of its own, which loads the file into SAV_MAP() and G; it then changes keys or plays
 * frames, and saved() reads back what is really on disk. Memory and file may differ until a write
 * such as sv_update, the L key or quit, so it matters on which side of a write a check stands.
 * Several tests put damaged, blocked or extreme data in the file's place and follow what the game
 * makes of it, what it says on stderr and what it leaves untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>

#include "common/progress_problems.h"
#include "core/globals.h"
#include "core/process.h"
#include "core/sound.h"
#include "game_harness.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/pickups.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "save/save_store.h"

namespace {

SaveMap saved(const GameHarness& g) { return save_map_from_text(read_sav_value(g.save_dir())); }

// The game's own reset fills the map, so the expected defaults follow it when a key is added.
SaveMap defaults() {
    SaveMap map = SaveMap::object();
    sv_sub_reset_system(map);
    return map;
}

// A file of this version holding these keys, with the tutorial done so runs open Classic.
void write_save(const std::filesystem::path& dir, const SaveMap& keys) {
    // Later layers win: the caller's keys go over the finished tutorial, which goes over the
    // defaults, so a test may still pass its own TUTORIAL.
    SaveMap map = defaults();
    map["TUTORIAL"] = -1;
    map.update(keys);
    ASSERT_TRUE(write_sav_value(dir, save_map_to_text(map)));
}

long lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

class SaveStore : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it picked over the six X's, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vorlin-save-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(SaveStore, AnOlderFileIsUpgradedAndKeepsWhatItHeld) {
    write_sav_value(dir_, R"({"GAME_VERSION":"0.9.0","COINS":42,"TOP_SCORE":7,"TOP_SCORE_TIME":3,)"
                          R"("SKINS":-1,"MY_SKIN":5,"TUTORIAL":-1,"MUSIC_ON":0,"SOUND_ON":1,"EXTRA":"kept",)"
                          R"("LATER":{"pets":[{"name":"Io","age":null}],"owned":[]},"NONE":null})");
    GameHarness g(1, dir_);
    EXPECT_EQ(SAV_MAP()["COINS"], 42);
    EXPECT_EQ(SAV_MAP()["LIKE_B"], -1);
    EXPECT_EQ(SAV_MAP()["REMIND_BUTTONS_SHOP"], 0);
    EXPECT_EQ(SAV_MAP()["GAME_VERSION"], "1.0.0");
    EXPECT_EQ(G.TUTORIAL, -1);
    EXPECT_EQ(G.MUSIC_ON, 0);
    EXPECT_DOUBLE_EQ(process.audio->gain("ms_music_0"), 0.0);
    EXPECT_EQ(saved(g)["GAME_VERSION"], "0.9.0");  // not written until the next write
    g.run(3);
    g.quit();
    EXPECT_EQ(saved(g)["GAME_VERSION"], "1.0.0");
    EXPECT_EQ(saved(g)["EXTRA"], "kept");
    EXPECT_EQ(saved(g)["LATER"], SaveMap::parse(R"({"pets":[{"name":"Io","age":null}],"owned":[]})"));
    // A null value needs contains: reading a missing key with [] gives null as well.
    EXPECT_TRUE(saved(g).contains("NONE"));
}

TEST_F(SaveStore, GarbageInTheFileNeverStopsTheGame) {
    std::filesystem::create_directories(dir_);
    for (const char* text : {"[MAIN]\nSAV={\"COINS\":12,\"TOP_SC", "\x01\x02garbage", "[MAIN]\nSAV=\n"}) {
        { std::ofstream(dir_ / "SAV.sav") << text; }
        GameHarness g(1, dir_);
        g.run(40);
        EXPECT_EQ(g.state()["room"], "r_menu_just");
        // Nothing half-read may stay: the first text breaks off inside a key, and TOP_SC would
        // make a twelfth.
        EXPECT_EQ(SAV_MAP().size(), 11u) << text;
    }
}

TEST_F(SaveStore, BestScoreGoesToTheModesKeyAndNotDuringTheTutorial) {
    GameHarness g(1, dir_);
    g.run(40);
    // With lesson set the best of 9 is dropped and the key stays at 0; the same call after
    // set_run({}) stores it.
    run_controller()->set_run({.lesson = true});
    run_controller()->store_best(9);
    EXPECT_EQ(SAV_MAP()["TOP_SCORE"], 0);
    run_controller()->set_run({});
    run_controller()->store_best(9);
    EXPECT_EQ(SAV_MAP()["TOP_SCORE"], 9);
    // The mode picks the key, so 4 lands in TOP_SCORE_TIME and leaves the classic 9 alone.
    run_controller()->MODE_TYPE = GameMode::time;
    run_controller()->store_best(4);
    EXPECT_EQ(SAV_MAP()["TOP_SCORE_TIME"], 4);
    EXPECT_EQ(SAV_MAP()["TOP_SCORE"], 9);
}

TEST_F(SaveStore, TheLKeyResetsTheFileButLeavesAThousandCoinsInMemory) {
    GameHarness g(1, dir_);
    g.run(40);
    SAV_MAP()["COINS"] = 77;
    SAV_MAP()["TUTORIAL"] = -1;
    // The tutorial state lives both in the map and in G; both start finished here so that the
    // reset to 1 shows.
    G.TUTORIAL = -1;
    g.key(Key::L);
    // The file holds the 0 of the reset while memory already has 1000; the next write, at quit,
    // brings them together.
    EXPECT_EQ(saved(g)["COINS"], 0);
    EXPECT_EQ(SAV_MAP()["COINS"], 1000);
    EXPECT_EQ(G.TUTORIAL, 1);
    g.quit();
    EXPECT_EQ(saved(g)["COINS"], 1000);
}

TEST_F(SaveStore, AFileThatVanishedIsWrittenAgainWithoutLosingProgress) {
    GameHarness g(1, dir_);
    g.run(40);
    SAV_MAP()["COINS"] = 321;
    SAV_MAP()["SKINS"] = "grid";
    std::filesystem::remove(dir_ / "SAV.sav");
    sv_update();
    EXPECT_EQ(saved(g)["COINS"], 321);
    std::filesystem::remove(dir_ / "SAV.sav");
    // A change to one key must also write the whole map when the file is gone, or the 321 coins
    // would be lost.
    sv_skins_update("grid-after-buying");
    EXPECT_EQ(saved(g)["SKINS"], "grid-after-buying");
    EXPECT_EQ(saved(g)["COINS"], 321);
}

TEST_F(SaveStore, EffectsOffStillPlaySilentlyAndRegainTheirGain) {
    GameHarness g(1, dir_);
    g.run(2);
    sound_set_gain("sn_coin", 0.7);
    // Switching effects off silences the sound but still logs the play; its own 0.7 has to be
    // remembered apart from the 0 in the mixer for the last check to hold.
    G.SOUND_ON = 0;
    s_play("sn_coin");
    EXPECT_EQ(sound_log().back().name, "sn_coin");
    EXPECT_DOUBLE_EQ(process.audio->gain("sn_coin"), 0.0);
    G.SOUND_ON = 1;
    s_play("sn_coin");
    EXPECT_DOUBLE_EQ(process.audio->gain("sn_coin"), 0.7);
}

TEST_F(SaveStore, AFolderInPlaceOfTheFileIsKeptAndPlayGoesOnFromTheDefaults) {
    // A non-empty folder can be neither read as a file nor replaced by a rename, so loading and
    // every write fail.
    std::filesystem::create_directories(dir_ / "SAV.sav");
    { std::ofstream(dir_ / "SAV.sav" / "progress") << "the player's"; }
    testing::internal::CaptureStderr();
    {
        GameHarness g(1, dir_);
        g.run(40);
        EXPECT_EQ(g.state()["room"], "r_menu_just");
        EXPECT_EQ(SAV_MAP(), defaults());
        EXPECT_EQ(progress_problems().untold(), ProgressProblem::unreadable_save_left) << "told on the menu";
        g.key(Key::L);  // the writes of a reset, a room left and a quit
        ASSERT_TRUE(g.enter_play());
        sv_update();
        g.quit();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(err), 2) << err;
    EXPECT_NE(err.find("cannot read \"" + (dir_ / "SAV.sav").string() + "\": Is a directory"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("not saved"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "SAV.sav"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "SAV.sav" / "progress"));
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// A save kept on a disk that is not mounted yet: the link is no first start, and stays.
TEST_F(SaveStore, ALinkToNothingInPlaceOfTheFileIsKept) {
    const std::filesystem::path file = dir_ / "SAV.sav", target = dir_ / "unmounted" / "SAV.sav";
    std::filesystem::create_symlink(target, file);
    testing::internal::CaptureStderr();
    {
        GameHarness g(1, dir_);
        ASSERT_TRUE(g.enter_play());
        sv_update();
        g.quit();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read \"" + file.string() + "\": a link to nothing"), std::string::npos) << err;
    EXPECT_NE(err.find("not saved"), std::string::npos) << err;
    // exists() follows a link and says no for this one, so the checks on the link itself use
    // is_symlink and read_symlink.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::filesystem::read_symlink(file), target);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(SaveStore, AFileSavedWithAByteOrderMarkKeepsItsProgress) {
    {
        std::ofstream(dir_ / "SAV.sav")
            << "\xEF\xBB\xBF[MAIN]\r\nSAV={\"COINS\":42,\"TUTORIAL\":-1,\"MUSIC_ON\":0}\r\n";
    }
    GameHarness g(1, dir_);
    EXPECT_EQ(SAV_MAP()["COINS"], 42);
    EXPECT_EQ(G.TUTORIAL, -1);
    EXPECT_EQ(G.MUSIC_ON, 0);
}

TEST_F(SaveStore, CoinsStopAtTheTopOfTheirRange) {
    // A stored 1e12 is cut to INT_MAX and stays there when a coin comes; -5 counts as 0, so the
    // same coin makes it 1.
    const struct {
        SaveMap stored;
        int shown, after_a_coin;
    } cases[] = {
        {INT_MAX - 1, INT_MAX - 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {1e12, INT_MAX, INT_MAX},
        {-5, 0, 1},
    };
    for (const auto& c : cases) {
        write_save(dir_, {{"COINS", c.stored}});
        GameHarness g(1, dir_);
        ASSERT_TRUE(g.enter_play());
        EXPECT_EQ(g.state()["COINS"], c.shown) << c.stored;
        const o_hero* hero = g.room().first<o_hero>();
        // Placed on the hero itself, the coin is taken within the next frame.
        g.room().create<o_top_coin>(hero->x, hero->y);
        g.frame();
        EXPECT_EQ(g.state()["COINS"], c.after_a_coin) << c.stored;
        g.quit();
        EXPECT_EQ(saved(g)["COINS"], c.after_a_coin) << c.stored;
    }
}

TEST_F(SaveStore, ANegativeBestScoreInTheFileCountsAsNone) {
    for (const bool time_mode : {false, true}) {
        write_save(dir_, {{"TOP_SCORE", -3}, {"TOP_SCORE_TIME", -7}});
        GameHarness g(1, dir_);
        ASSERT_TRUE(g.enter_play(time_mode));
        EXPECT_EQ(g.state()["SCORE_TOP"], 0) << time_mode;
        EXPECT_EQ(sv_topscore_get(time_mode ? GameMode::time : GameMode::classic), 0) << time_mode;
    }
}

TEST_F(SaveStore, AScoreAtTheTopOfItsRangeStaysThereAndIsSaved) {
    GameHarness g(1, dir_);
    ASSERT_TRUE(g.enter_empty_play());
    o_control* control = run_controller();
    // One more point on INT_MAX would overflow a signed int, which is undefined, so the count has
    // to stop before adding.
    control->SCORE = INT_MAX;
    control->SCORE_PLACE = g.room().first<o_hero>()->y + 1;  // the hero has just climbed past a point
    g.frame();
    EXPECT_EQ(control->SCORE, INT_MAX);
    g.quit();
    EXPECT_EQ(saved(g)["TOP_SCORE"], INT_MAX);
}

// Writes that keep failing are said once, not at every room left; once one has gone through,
// the next failure is said again. The progress stays in memory meanwhile and reaches the file
// with the first write that works.
TEST_F(SaveStore, AWriteThatKeepsFailingIsSaidOnceUntilOneGoesThrough) {
    GameHarness g(1, dir_);
    g.run(40);
    testing::internal::CaptureStderr();
    const std::filesystem::path file = dir_ / "SAV.sav";
    const auto block_writes = [&] {  // a folder in the file's place refuses every rename
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
    };
    block_writes();
    SAV_MAP()["COINS"] = 5;
    // Three failures here make one line; the good write in between rearms the message, and the two
    // failures after it make one more, hence 2.
    for (int i = 0; i < 3; ++i) sv_update();
    EXPECT_TRUE(std::filesystem::is_empty(file));
    std::filesystem::remove(file);
    sv_update();
    EXPECT_EQ(saved(g)["COINS"], 5);
    block_writes();
    sv_update();
    sv_update();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(err), 2) << err;
    EXPECT_NE(err.find("cannot replace \"" + file.string() + "\": Is a directory"), std::string::npos) << err;
}
