// A room's run depends on its room seed and its input alone, not on what the process did
// before the room began: this is what lets a run be replayed from its start.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "climbing_player.h"
#include "game_harness.h"
#include "play/control.h"
#include "play/hook.h"
#include "replay_check.h"
#include "shell/input_script.h"
#include "shell/replay_run.h"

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

// A scoring run, kept as a replay from its room's start, verifies in a game of its own; the
// same input on another room seed does not end on its score.
TEST(RoomSeed, AScoringRunReplaysFromItsRoomsStart) {
    std::optional<Replay> replay;
    {
        GameHarness g(16);
        InputRecorder recorder;
        g.record_input_into(recorder);
        ASSERT_TRUE(g.enter_play());
        g.run(60);
        ClimbingPlayer player{g};
        for (int attempt = 0; attempt < 200 && run_controller()->SCORE < 2; ++attempt) {
            if (auto t = player.target(); t && lines_number() < rope_limit() && player.fire_at(*t)) g.run(20);
            player.cut_ropes(true);
            g.run(15);
        }
        ASSERT_EQ(run_controller()->SCORE, 2);
        std::string error;
        replay = replay_of_run(g.game(), recorder.since(g.room().first_frame()), error);
        ASSERT_TRUE(replay) << error;
    }
    const auto check = [](const Replay& r) {
        return check_in_own_game(r, std::filesystem::temp_directory_path() / "vorlin-replay-check");
    };
    const ReplayCheck same = check(*replay);
    EXPECT_TRUE(same.valid) << same.line;
    Replay other = *replay;
    other.room_seed += 1;
    EXPECT_FALSE(check(other).valid);
}
