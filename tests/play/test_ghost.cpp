// The ghost of the best run, driven through the real game: recorded on a new best and not
// otherwise, raced in the next run, and a torn file ignored.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game_harness.h"
#include "play/death.h"
#include "play/ghost.h"
#include "play/hero.h"

namespace {

std::filesystem::path classic_ghost(GameHarness& g) {
    return g.save_dir() / ghost_file_name(GameMode::classic);
}

std::string bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

o_ghost& ghost(GameHarness& g) { return *g.room().first<o_ghost>(); }

// The hero carried up and aside for a number of frames, as the path to remember; then the
// run scores what a test wants and ends.
std::vector<eng::Vec2> carried_run(GameHarness& g, int frames, int score) {
    std::vector<eng::Vec2> path;
    o_hero& hero = *g.room().first<o_hero>();
    for (int f = 0; f < frames; ++f) {
        hero.move_to(hero.x + (f % 20 < 10 ? 1.5 : -1.5), hero.y - 2);
        g.frame();
        path.push_back({hero.x, hero.y});
    }
    run_controller()->SCORE = score;
    hero_dead("Wrong colour", false);
    g.frame();
    return path;
}

// A fresh Classic run with no block about that could end it early.
bool next_run(GameHarness& g) {
    restart_room();
    if (!g.run_until([] { return !room_fading(); }, 60) || g.room().name() != "r_game") return false;
    g.room().destroy_all<o_block_colour>();
    g.room().destroy_all<o_spike_block>();
    return true;
}

}  // namespace

TEST(Ghost, ANewBestLeavesItsPathWhichTheNextRunRacesAndPausesWith) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    EXPECT_FALSE(ghost(g).sighting());  // no best run yet
    const auto path = carried_run(g, 240, 2);
    const auto saved = read_ghost(classic_ghost(g));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->score, 2);
    // Every frame of the run from its start, ending with the carried ones.
    ASSERT_GE(saved->points.size(), path.size());
    const std::size_t carried_from = saved->points.size() - path.size();
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(saved->points[carried_from + i].x, path[i].x, 1.0 / 16) << i;
        EXPECT_NEAR(saved->points[carried_from + i].y, path[i].y, 1.0 / 16) << i;
    }
    EXPECT_FALSE(std::filesystem::exists(g.save_dir() / ghost_file_name(GameMode::time)));

    ASSERT_TRUE(next_run(g));
    // Frame n of this run shows where the best run's hero was in its frame n.
    for (int step = 0; step < 3; ++step) {
        const std::size_t n = ghost(g).recorded().points.size();
        ASSERT_TRUE(n >= 1 && n <= saved->points.size());
        const auto seen = ghost(g).sighting();
        ASSERT_TRUE(seen) << n;
        EXPECT_EQ(seen->at.x, saved->points[n - 1].x) << n;
        EXPECT_EQ(seen->at.y, saved->points[n - 1].y) << n;
        g.run(60);
    }
    g.key(Key::BACK);
    const auto paused = ghost(g).sighting();
    g.run(30);
    ASSERT_TRUE(paused && ghost(g).sighting());
    EXPECT_EQ(ghost(g).sighting()->at.y, paused->at.y);

    // Once the best run had ended, its ghost shrinks away where it ended.
    g.key(Key::BACK);  // home, and a new run from the menu
    g.run_until([] { return !room_fading(); }, 60);
    ASSERT_TRUE(next_run(g));
    const std::size_t last = saved->points.size();
    g.run_until([&] { return ghost(g).recorded().points.size() == last + 10; }, 600);
    ASSERT_TRUE(ghost(g).sighting());
    EXPECT_EQ(ghost(g).sighting()->at.y, saved->points.back().y);
    g.run(30);
    EXPECT_EQ(run_controller()->ending, RunEnding::playing);
    EXPECT_FALSE(ghost(g).sighting());
}

TEST(Ghost, ARunThatDoesNotBeatTheBestLeavesTheGhostAlone) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    carried_run(g, 60, 3);
    const std::string best = bytes_of(classic_ghost(g));
    ASSERT_FALSE(best.empty());
    for (const int score : {2, 3}) {
        ASSERT_TRUE(next_run(g));
        carried_run(g, 90, score);
        EXPECT_EQ(bytes_of(classic_ghost(g)), best) << score;
    }
    // Leaving mid-run with a new best keeps it, as the end of the run would.
    ASSERT_TRUE(next_run(g));
    g.run(30);
    run_controller()->SCORE = 4;
    g.quit();
    const auto kept = read_ghost(classic_ghost(g));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->score, 4);
}

TEST(Ghost, ATornOrOlderGhostFileIsIgnoredAndReplacedByTheNextBest) {
    for (const bool torn : {true, false}) {
        GameHarness g;
        std::string bytes = encode_ghost({.score = 9, .points = std::vector<eng::Vec2>(500, {100, 100})});
        if (torn)
            bytes.resize(bytes.size() / 2);
        else
            bytes[4] = 0;  // a format this game does not write
        std::ofstream(classic_ghost(g), std::ios::binary) << bytes;
        ASSERT_TRUE(g.enter_empty_play());
        g.run(30);
        EXPECT_FALSE(ghost(g).sighting());
        carried_run(g, 30, 1);
        const auto replaced = read_ghost(classic_ghost(g));
        ASSERT_TRUE(replaced);
        EXPECT_EQ(replaced->score, 1);
    }
}
