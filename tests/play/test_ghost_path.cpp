/*
 * Checks the ghost path format in memory first and then on disk. A made-up run is encoded and
 * decoded to measure size and precision, then damaged copies of the bytes must decode to nothing.
 * The file tests repeat this through write_ghost and read_ghost in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "play/ghost_path.h"
#include "temp_folder.h"

namespace {

// A hero's wander: swings, climbs, now and then a jump of many pixels in one frame.
GhostPath wandering_run(int frames) {
    GhostPath path{.score = 12, .points = {}};
    double x = 192.3, y = 700.7;
    for (int f = 0; f < frames; ++f) {
        // The leap also falls on frame 0, and its 40.37 pixels are no multiple of a sixteenth, so
        // the rounding is exercised on large steps as well as small ones.
        x += 3.1 * std::sin(f * 0.05) + (f % 97 == 0 ? 40.37 : 0);
        y -= 2.3 + 1.7 * std::cos(f * 0.031);
        path.points.push_back({x, y});
    }
    return path;
}

}  // namespace

TEST(GhostPath, ALongRunComesBackWithinASixteenthOfAPixelInAFewBytesAFrame) {
    const GhostPath run = wandering_run(36000);  // ten minutes
    const std::string bytes = encode_ghost(run);
    // Four bytes a frame allow 144000 bytes for the 36000 points, header included.
    EXPECT_LE(bytes.size(), run.points.size() * 4);
    const auto back = decode_ghost(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->score, 12);
    ASSERT_EQ(back->points.size(), run.points.size());
    for (std::size_t i = 0; i < run.points.size(); ++i) {
        ASSERT_NEAR(back->points[i].x, run.points[i].x, 1.0 / 16) << i;
        ASSERT_NEAR(back->points[i].y, run.points[i].y, 1.0 / 16) << i;
    }
    const auto empty = decode_ghost(encode_ghost({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->points.empty());
}

TEST(GhostPath, ATornChangedOrOlderFileReadsAsNoGhost) {
    const std::string good = encode_ghost(wandering_run(300));
    // Each shorter length is tried, from no bytes at all to one byte missing.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        ASSERT_FALSE(decode_ghost(std::string_view(good).substr(0, cut))) << "torn at " << cut;
    for (std::size_t i = 0; i < good.size(); i += 7) {
        // Each round damages a fresh copy. The XOR flips one bit, so the byte is sure to differ
        // from the good one.
        std::string changed = good;
        changed[i] = static_cast<char>(changed[i] ^ 0x20);
        ASSERT_FALSE(decode_ghost(changed)) << "byte " << i;
    }
    std::string older = good;
    older[4] = 0;  // the format byte
    EXPECT_FALSE(decode_ghost(older));
    EXPECT_FALSE(decode_ghost(good + "more"));
}

class GhostFile : public TempFolderTest {};

TEST_F(GhostFile, IsReplacedWholeAndAMissingOrTornOneIsNone) {
    const auto file = dir / ghost_file_name(GameMode::classic);
    EXPECT_NE(ghost_file_name(GameMode::classic), ghost_file_name(GameMode::time));
    EXPECT_FALSE(read_ghost(file));
    ASSERT_TRUE(write_ghost(file, wandering_run(100)));
    ASSERT_TRUE(write_ghost(file, wandering_run(50)));
    // Two writes must leave a single entry in the folder, so no helper file may stay behind.
    EXPECT_EQ(entries(), std::set<std::string>{ghost_file_name(GameMode::classic)});
    const auto read = read_ghost(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->points.size(), 50u);

    const std::string bytes = read_file(file);
    write_file(file, bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(read_ghost(file));
    std::filesystem::remove(file);
    // A folder under the file's name makes both reading and writing fail, whatever the bytes are.
    std::filesystem::create_directory(file);
    EXPECT_FALSE(read_ghost(file));
    EXPECT_FALSE(write_ghost(file, wandering_run(10)));  // reported, not fatal
}
