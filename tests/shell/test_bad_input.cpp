// Whatever a player, a damaged file or a flood of events throws at the game, it plays on:
// odd values in the save read as sane ones, and no input of any shape or timing crashes it.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

#include "core/globals.h"
#include "core/main_control.h"
#include "core/process.h"
#include "game_harness.h"
#include "play/hero.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "save/save_store.h"
#include "shell/input_script.h"

namespace {

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vorlin-bad-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void write_save(const SaveMap& keys) {
        SaveMap map = SaveMap::object();
        sv_sub_reset_system(map);
        map["TUTORIAL"] = -1;
        map.update(keys);
        ASSERT_TRUE(write_sav_value(dir_, save_map_to_text(map)));
    }
    SaveMap saved() const { return save_map_from_text(read_sav_value(dir_)); }

    std::filesystem::path dir_;
};

// Far outside the view on every side, and the largest numbers a sample can carry.
const eng::Vec2 far_points[] = {{-1e9, -1e9},        {1e9, 1e9},          {-1e9, 1e9}, {192, -1e9},
                                {DBL_MAX, -DBL_MAX}, {-DBL_MAX, DBL_MAX}, {192, 256}};

// Presses, releases, moves and double taps in every order at every far point, the release
// before any press first.
void throw_pointer_at(GameHarness& g) {
    for (const eng::Vec2 p : far_points) {
        g.release(p.x, p.y);
        g.press(p.x, p.y);
        g.press(-p.x, p.y);
        g.move(p.y, p.x);
        g.secondary(p.x, p.y);
        g.release(p.x, -p.y);
        g.release(p.x, p.y);
        g.tap(p.x, p.y);
        g.press(p.x, p.y);
        g.run(3);
        g.release(192, 256);
    }
}

}  // namespace

// Values a hand edit or another version may leave: each reads as something the game can use,
// play goes on, and the save written at the end is whole.
TEST_F(BadInput, SaveValuesOfTheWrongTypeOrRangeReadAsSaneOnes) {
    const struct {
        SaveMap keys;
        int coins, skin;
    } cases[] = {
        {{{"COINS", "abc"}}, 0, 0},
        {{{"COINS", 1e30}, {"MY_SKIN", 99}}, INT_MAX, 0},
        {{{"COINS", -40}, {"MY_SKIN", -3}}, 0, 0},
        {{{"MY_SKIN", 1e30}, {"SKINS", 5}}, 0, 0},
        {{{"MY_SKIN", 44}, {"SKINS", "[0,-1"}, {"TOP_SCORE", "x"}}, 0, 44},
        {{{"MY_SKIN", "7"}, {"MUSIC_ON", "on"}, {"SOUND_ON", 1e30}, {"REMIND_BUTTONS_SHOP", -1e30}}, 0, 0},
    };
    for (const auto& c : cases) {
        write_save(c.keys);
        GameHarness g(1, dir_);
        ASSERT_TRUE(g.enter_play()) << c.keys;
        EXPECT_EQ(g.state()["COINS"], c.coins) << c.keys;
        EXPECT_EQ(g.room().first<o_hero>()->SKIN_image, c.skin) << c.keys;
        EXPECT_EQ(sv_topscore_get(GameMode::classic), 0) << c.keys;
        // Looking through the eyes past either end, many times over, stays on the eyes there are.
        for (int i = 0; i < 100; ++i) g.key(i % 3 ? Key::RIGHT : Key::LEFT);
        const int shown = g.room().first<o_hero>()->SKIN_image;
        EXPECT_TRUE(shown >= 0 && shown < 45) << shown;
        g.quit();
        EXPECT_EQ(saved().size(), 11u) << read_sav_value(dir_);
    }
}

TEST_F(BadInput, PointerInputOfAnyShapeNeverCrashesTheMenuOrARun) {
    GameHarness g(1, dir_);
    g.run(40);
    throw_pointer_at(g);
    ASSERT_TRUE(g.enter_play());
    throw_pointer_at(g);
    // The game still answers: the back key pauses a run, or a run that ended shows its screen.
    g.run(120);
    EXPECT_TRUE(g.state()["room"] == "r_game" || room_fading()) << g.state()["room"];
    g.quit();
    EXPECT_EQ(saved().size(), 11u);
}

// Every frame of a transition, the frame the room switches included, gets a tap, a double
// tap and the back key; then the game must still settle in one room with one of each object.
TEST_F(BadInput, InputInEveryFrameOfARoomChangeIsSafe) {
    GameHarness g(1, dir_);
    ASSERT_TRUE(g.enter_play());
    const struct {
        const char* target;
        const char* arrives;
    } changes[] = {{"r_shop_skin", "r_shop_skin"}, {"r_settings", "r_settings"},
                   {restart_token, "r_settings"},  {"r_menu_just", "r_menu_just"},
                   {"r_time_game", "r_time_game"}, {"r_tut_1", "r_tut_1"}};
    for (const auto& [target, arrives] : changes) {
        room_trans(target, true);
        for (int f = 0; f < 60 && room_fading(); ++f) {
            switch (f % 4) {
                case 0: g.tap(192, 400); break;
                case 1: g.secondary(192, 300); break;
                case 2: g.key(Key::BACK); break;
                default: g.press(100, 100); g.release(300, 500);
            }
        }
        g.run(90);
        EXPECT_FALSE(room_fading()) << target;
        EXPECT_EQ(g.room().name(), arrives) << target;
        EXPECT_EQ(g.room().count<o_hero>(), 1) << target;
    }
}

// A frame that carries thousands of events: a script that floods one frame, and the key flood.
TEST_F(BadInput, ThousandsOfEventsInOneFrameCountAsOneSample) {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        const char* events[] = {"press 192 400", "move -1e9 1e9", "release 1e9 -1e9", "secondary 0 0",
                                "key BACK",      "key RIGHT",     "hold SPACE",       "unhold SPACE"};
        text += "50 " + std::string(events[i % 8]) + "\n";
    }
    std::string error;
    const auto script = InputScript::parse(text, "flood", error);
    ASSERT_TRUE(script) << error;
    GameHarness g(1, dir_);
    eng::InputSample sample;
    for (long f = 0; f < 120; ++f) {
        script->apply(f, sample);
        g.game().tick(sample, false);
        sample.next_frame();
    }
    EXPECT_EQ(g.state()["frame"], 120);
    g.quit();
    EXPECT_EQ(saved().size(), 11u);
}
