// A room's run depends on its room seed and its input alone, not on what the process did
// before the room began: this is what lets a run be replayed from its start.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "climbing_player.h"
#include "game_harness.h"
#include "play/control.h"

namespace {

// Boots with a process seed, idles at the menu, then plays a Classic room built with the
// given room seed; the end state, without what counts from the process's start.
nlohmann::json play_room(std::uint64_t process_seed, int menu_frames, std::uint64_t room_seed) {
    GameHarness g(process_seed);
    g.run(menu_frames);
    g.game().runtime().seed_next_room(room_seed);
    EXPECT_TRUE(g.enter_play());
    ClimbingPlayer player{g};
    for (int attempt = 0; attempt < 30 && run_controller()->ending == RunEnding::playing; ++attempt) {
        if (auto t = player.target(); t && player.fire_at(*t)) g.run(20);
        player.cut_ropes(true);
        g.run(15);
    }
    nlohmann::json end = g.state();
    EXPECT_EQ(end["room_seed"], std::to_string(room_seed));
    end.erase("frame");
    end.erase("sounds");
    return end;
}

}  // namespace

TEST(RoomSeed, SameSeedAndInputEndAlikeWhateverCameBefore) {
    const nlohmann::json first = play_room(3, 10, 77);
    EXPECT_EQ(play_room(91, 250, 77), first);
    EXPECT_NE(play_room(3, 10, 78), first);
}

TEST(RoomSeed, EachRoomDrawsItsOwn) {
    GameHarness g(5);
    const std::string menu_seed = g.state()["room_seed"];
    ASSERT_TRUE(g.enter_play());
    EXPECT_NE(g.state()["room_seed"], menu_seed);
}
