/*
 * Plays the whole tutorial from the menu to the first real run by input alone, with a Playthrough
 * acting as the new player. Each lesson is played and its successor's room awaited before the next
 * begins, so the calls must keep this order. Sound counts and the save then confirm what happened
 * on the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/sound.h"
#include "game_harness.h"
#include "menus/switches.h"
#include "playthrough.h"
#include "presentation/effects.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "temp_folder.h"

namespace {

int sounds_named(const std::string& name) {
    return static_cast<int>(std::count_if(sound_log().begin(), sound_log().end(),
                                          [&](const SoundEvent& e) { return e.name == name; }));
}

bool lets_do_showing(GameHarness& g) {
    // The sign is searched for among the runtime's globals because it is made in one room and
    // shown in the next.
    for (const auto& global : g.runtime().globals())
        if (const auto* sign = dynamic_cast<const o_eff_lets_do*>(global.get()))
            if (!sign->destroyed() && sign->done == 1 && sign->scale_n > 0.5) return true;
    return false;
}

}  // namespace

class TutorialPlaythrough : public TempFolderTest {};

TEST_F(TutorialPlaythrough, ANewPlayerCopyingTheHandsGoesFromTheMenuToTheFirstRealRun) {
    {
        GameHarness g(1, dir);
        Playthrough p(g);
        ASSERT_TRUE(p.start_in_menu());
        ASSERT_TRUE(p.play_first_lesson());
        // At least two, since further cuts during the lesson are allowed.
        EXPECT_GE(sounds_named("sn_cut"), 2);  // both starting ropes
        ASSERT_TRUE(p.arrive_in("r_tut_1"));
        ASSERT_TRUE(p.play_jump_lesson());
        EXPECT_EQ(sounds_named("sn_perk_jump"), 1);
        ASSERT_TRUE(p.arrive_in("r_tut_2"));
        ASSERT_TRUE(p.play_double_tap_lesson());
        ASSERT_TRUE(p.arrive_in("r_tut_3"));
        // The guided lessons never fail a player who copies the hand; the climb is a real run,
        // with drifting blocks that can cross a hook's path, and may take a few tries.
        EXPECT_EQ(p.failures(), 0);
        ASSERT_TRUE(p.play_climbing_lesson());
        ASSERT_TRUE(p.arrive_in("r_game"));
        // One success for each of the four lessons, however many tries the climb took.
        EXPECT_EQ(sounds_named("sn_tut_good"), 4);
        // Each failure sounds once, so the log must agree with the player's own count.
        EXPECT_EQ(sounds_named("sn_tut_bad"), p.failures());
        EXPECT_TRUE(g.run_until([&] { return lets_do_showing(g); }, 60));
        EXPECT_EQ(g.state()["TUTORIAL"], -1);
        EXPECT_EQ(save_map_from_text(read_sav_value(dir))["TUTORIAL"], -1);
    }
    // The first game is gone by now; this one knows of the finished tutorial only through dir.
    GameHarness next(2, dir);
    next.run(60);
    EXPECT_EQ(next.state()["TUTORIAL"], -1);
    EXPECT_TRUE(next.room().exists<o_button_mode_slider>());
}
