// Boards on PostgreSQL: two servers on one database are one board, and a database that goes away
// under load is met with 503 until it is back, when the server recovers by itself. Skipped
// without the throwaway PostgreSQL of scripts/board_postgres.sh.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "board_load.h"
#include "postgres_db.h"

namespace {

class PostgresBoards : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        if (!db_.address()) GTEST_SKIP() << PostgresDatabase::absent;
    }
    Board start_on_database(const std::string& name) {
        Board b = launch_on_database(name);
        wait_until_listening(b);
        return b;
    }
    Board launch_on_database(const std::string& name) {
        return launch_board({"--db", *db_.address(), "--workers", "2", "--rate", "1000000"}, name);
    }
    // The throwaway server's own control: stop or start.
    void database(const char* action) {
        const char* ctl = std::getenv("VORLIN_BOARD_POSTGRES_CTL");
        ASSERT_TRUE(ctl);
        const Finished end = finish(start_program(ctl, {action}, dir / "ctl.out", dir / "ctl.err"));
        ASSERT_EQ(end.exit_code, 0) << read_file(dir / "ctl.err");
    }
    static long entries(const Board& b) {
        const auto res = client(b).Get("/v1/boards/classic?limit=1");
        return res && res->status == 200 ? nlohmann::json::parse(res->body)["of"].get<long>() : -1;
    }

    PostgresDatabase db_;
};

}  // namespace

TEST_F(PostgresBoards, TwoServersOnOneDatabaseAreOneBoard) {
    const std::string scoring = scoring_run();
    const auto runs = distinct_runs(quiet_run(), 20);
    // Started together on a new database: both make its tables.
    Board a = launch_on_database("a"), b = launch_on_database("b");
    wait_until_listening(a);
    wait_until_listening(b);
    ASSERT_TRUE(a.port && b.port);
    EXPECT_EQ(post(a, scoring)->status, 201);
    EXPECT_EQ(post(b, scoring, player_b)->status, 200);
    EXPECT_EQ(entries(b), 1);
    // Each run sent to both at once counts once.
    std::vector<int> through_a(runs.size()), through_b(runs.size());
    std::thread other([&] {
        for (std::size_t i = 0; i < runs.size(); ++i) through_b[i] = post(b, runs[i], load_player(i))->status;
    });
    for (std::size_t i = 0; i < runs.size(); ++i) through_a[i] = post(a, runs[i], load_player(i))->status;
    other.join();
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(std::multiset<int>({through_a[i], through_b[i]}), std::multiset<int>({200, 201}))
            << "run " << i;
    EXPECT_EQ(entries(a), static_cast<long>(runs.size()) + 1);
    EXPECT_EQ(entries(b), entries(a));
}

TEST_F(PostgresBoards, ADatabaseGoneUnderLoadIsMetWith503AndTheServerRecovers) {
    const auto runs = distinct_runs(quiet_run(), 60);
    const Board b = start_on_database("board");
    LoadFigures f;
    std::thread load(
        [&] { f = run_load(b.port, runs, {.posting = 3, .reading = 1, .retries_on_busy = 100}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    database("stop");
    const auto meanwhile = post(b, scoring_run());
    ASSERT_TRUE(meanwhile);
    EXPECT_EQ(meanwhile->status, 503) << meanwhile->body;
    EXPECT_EQ(client(b).Get("/v1/health")->status, 503);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    database("start");
    load.join();
    EXPECT_GT(f.busy_answers, 0);
    EXPECT_EQ(f.count(201), static_cast<int>(runs.size()));
    EXPECT_EQ(client(b).Get("/v1/health")->status, 200);
    EXPECT_EQ(entries(b), static_cast<long>(runs.size()));
}
