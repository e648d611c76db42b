// A real board under a bounded load of posting and reading clients: no run answered 201 is lost,
// even when the server is killed mid-load, and none counts twice. The figures are printed, never
// asserted.
#include <gtest/gtest.h>

#include <iostream>

#include "board_fixture.h"
#include "board_load.h"

namespace {

constexpr int load_runs = 40;
const std::vector<std::string> fast_board = {"--workers", "2", "--rate", "1000000"};

class BoardLoad : public BoardTest {
protected:
    nlohmann::json standing_of(const Board& b, const std::string& player) {
        const auto res = client(b).Get(("/v1/boards/classic?limit=1&around=" + player).c_str());
        return res && res->status == 200 ? nlohmann::json::parse(res->body) : nlohmann::json();
    }
};

}  // namespace

TEST_F(BoardLoad, NoAcceptedRunIsLostNorCountedTwice) {
    const auto runs = distinct_runs(quiet_run(), load_runs);
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(load_runs));
    const Board b = start_board(fast_board);
    const LoadFigures f = run_load(b.port, runs, {.posting = 4, .reading = 2});
    std::cout << "load: " << f.count(201) << " runs verified in " << f.seconds
              << " s by 2 workers; board reads p50 " << f.read_percentile(0.5) << " ms, p99 "
              << f.read_percentile(0.99) << " ms\n";
    EXPECT_EQ(f.count(201), load_runs);
    // Each again: all answered as they stand, none counted again.
    const LoadFigures again = run_load(b.port, runs, {.posting = 4, .reading = 0});
    EXPECT_EQ(again.count(200), load_runs);
    EXPECT_EQ(standing_of(b, load_player(0))["of"], load_runs);
}

TEST_F(BoardLoad, EveryRunAnswered201SurvivesAKillMidLoad) {
    const auto runs = distinct_runs(quiet_run(), load_runs);
    Board b = start_board(fast_board);
    std::thread killer([&] {
        for (int tries = 0; tries < 1000 && standing_of(b, load_player(0))["of"].get<int>() < load_runs / 3;
             ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stop_board(b, SIGKILL);
    });
    const LoadFigures f = run_load(b.port, runs, {.posting = 4, .reading = 1, .retries_on_busy = 0});
    killer.join();
    EXPECT_GT(f.count(201), 0);
    EXPECT_LT(f.count(201), load_runs) << "the kill came after the load";

    const Board again = start_board(fast_board, "again");
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (f.status[i] == 201) {
            EXPECT_FALSE(standing_of(again, load_player(i))["you"].is_null()) << "run " << i;
        }
    // The rest can be sent again; each counts once.
    const LoadFigures rest = run_load(again.port, runs, {.posting = 4, .reading = 0});
    EXPECT_EQ(rest.count(201) + rest.count(200), load_runs);
    EXPECT_EQ(standing_of(again, load_player(0))["of"], load_runs);
}
