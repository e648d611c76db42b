// The room's run as the game records it for a replay: from the room's start, and only while a
// replay could play it again.
#include <gtest/gtest.h>

#include "shell/replay_file.h"
#include "shell/run_recorder.h"

namespace {

eng::InputSample tap_at(double x, double y) {
    eng::InputSample s;
    s.x = x, s.y = y, s.pressed = s.released = true;
    return s;
}

}  // namespace

TEST(RunRecorder, KeepsTheRoomsRunFromItsStartWhileAReplayCouldPlayIt) {
    RunRecorder recorder;
    recorder.record(100, 100, {});
    recorder.record(101, 100, tap_at(10, 20));
    ASSERT_TRUE(recorder.whole());
    EXPECT_EQ(recorder.whole()->begin()->first, 1);  // counted from the room's start

    // A new room starts afresh; one standing still for a while goes on where it was.
    recorder.record(200, 200, {});
    recorder.stood_still(50);
    recorder.record(251, 200, tap_at(30, 40));
    ASSERT_TRUE(recorder.whole());
    EXPECT_EQ(recorder.whole()->begin()->first, 1);
    EXPECT_EQ(recorder.start(), 250);

    // A room first seen after its start (resumed after a visit) is not whole, nor is one
    // interrupted between frames.
    recorder.record(300, 290, {});
    EXPECT_FALSE(recorder.whole());
    recorder.record(400, 400, {});
    recorder.spoil();
    EXPECT_FALSE(recorder.whole());
}

TEST(RunRecorder, DropsARunLongerThanAReplayMayBe) {
    RunRecorder recorder;
    recorder.record(0, 0, {});
    recorder.record(longest_replay_frames - 1, 0, tap_at(1, 1));
    EXPECT_TRUE(recorder.whole());
    recorder.record(longest_replay_frames, 0, tap_at(2, 2));
    EXPECT_FALSE(recorder.whole());
}
