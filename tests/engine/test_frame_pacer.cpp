// The desktop loop's pacing: frames start on a 60 Hz grid whatever each one costs, late frames
// are made up, and a stall does not make the game race.
#include <gtest/gtest.h>

#include "engine/frame_pacer.h"

namespace {

constexpr double period = 1.0 / 60;

// Runs frames that each cost their given seconds, sleeping as told; returns when each began.
std::vector<double> frame_starts(const std::vector<double>& costs) {
    double now = 10;
    eng::FramePacer pacer(60, now);
    std::vector<double> starts;
    for (const double cost : costs) {
        starts.push_back(now);
        now += cost;
        now += pacer.after_frame(now);
    }
    return starts;
}

TEST(FramePacer, FramesStartOnTheGridWhateverTheyCost) {
    const std::vector<double> starts = frame_starts({0.002, 0.015, 0.0001, 0.009, 0.016});
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], 10 + i * period, 1e-9) << i;
}

TEST(FramePacer, ALateFrameIsMadeUpByTheNextWithoutSleeping) {
    // The second frame costs a frame and a half: the third starts at once and ends on time.
    const std::vector<double> starts = frame_starts({0.002, 0.025, 0.002, 0.002});
    EXPECT_NEAR(starts[2], 10 + period + 0.025, 1e-9);
    EXPECT_NEAR(starts[3], 10 + 3 * period, 1e-9);
}

TEST(FramePacer, AfterAStallTheGridStartsAgainFromNow) {
    const std::vector<double> starts = frame_starts({0.002, 1.0, 0.002, 0.002});
    const double resumed = 10 + period + 1.0;
    EXPECT_NEAR(starts[2], resumed, 1e-9);
    EXPECT_NEAR(starts[3], resumed + period, 1e-9);
}

}  // namespace
