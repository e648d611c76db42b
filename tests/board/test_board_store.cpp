// The two stores answer alike: each player's best once per board, a run kept once however often
// it comes, ties sharing a rank, and a player's neighbours. Run on SQLite always, and on
// PostgreSQL where one is given.
#include <gtest/gtest.h>

#include "board/store.h"
#include "postgres_db.h"
#include "temp_folder.h"

namespace {

class BoardStore : public TempFolderTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::string address = "sqlite:" + (dir / "board.db").string();
        if (GetParam() == "postgresql") {
            if (!pg_.address()) GTEST_SKIP() << PostgresDatabase::absent;
            address = *pg_.address();
        }
        std::string error;
        store = open_store(address, error);
        ASSERT_TRUE(store) << error;
    }
    void TearDown() override {
        store.reset();
        TempFolderTest::TearDown();
    }

    Standing post(const std::string& player, int score, const std::string& hash,
                  const std::string& board = "classic") {
        return store->post({board, player, score, hash});
    }

    PostgresDatabase pg_;
    std::unique_ptr<Store> store;
};

std::vector<std::pair<std::string, int>> players_and_scores(const std::vector<BoardEntry>& entries) {
    std::vector<std::pair<std::string, int>> out;
    for (const BoardEntry& e : entries) out.emplace_back(e.player, e.score);
    return out;
}

}  // namespace

TEST_P(BoardStore, EachPlayersBestOnceAndEachRunOnce) {
    const Standing first = post("a", 5, "h1");
    EXPECT_TRUE(first.counted);
    EXPECT_EQ(first.best, 5);
    EXPECT_EQ(first.rank, 1);
    EXPECT_EQ(first.of, 1);
    // The same run again, even from another player, is the first player's still.
    const Standing again = post("b", 5, "h1");
    EXPECT_FALSE(again.counted);
    EXPECT_EQ(again.best, 5);
    EXPECT_EQ(again.of, 1);
    // A worse run keeps the best; a better one takes its place.
    EXPECT_EQ(post("a", 3, "h2").best, 5);
    EXPECT_EQ(post("a", 9, "h3").best, 9);
    const Standing b = post("b", 4, "h4");
    EXPECT_EQ(b.rank, 2);
    EXPECT_EQ(b.of, 2);
    // Boards are apart.
    EXPECT_EQ(post("a", 1, "h5", "daily-2026-12-26").of, 1);
    EXPECT_EQ(store->page("classic", 10, std::nullopt).of, 2);
}

TEST_P(BoardStore, TiesShareARankAndNeighboursSurroundThePlayer) {
    const std::vector<std::pair<std::string, int>> entries = {{"p1", 50}, {"p2", 40}, {"p3", 40}, {"p4", 30},
                                                              {"p5", 20}, {"p6", 10}, {"p7", 5}};
    for (const auto& [player, score] : entries) post(player, score, "run-of-" + player);
    const BoardPage top = store->page("classic", 3, std::nullopt);
    EXPECT_EQ(top.of, 7);
    ASSERT_EQ(top.top.size(), 3u);
    EXPECT_EQ(top.top[1].rank, 2);
    EXPECT_EQ(top.top[2].rank, 2);
    EXPECT_FALSE(top.you);

    const BoardPage around = store->page("classic", 1, std::string("p5"));
    ASSERT_TRUE(around.you);
    EXPECT_EQ(around.you->rank, 5);
    EXPECT_EQ(players_and_scores(around.around),
              (std::vector<std::pair<std::string, int>>{
                  {"p3", 40}, {"p4", 30}, {"p5", 20}, {"p6", 10}, {"p7", 5}}));
    EXPECT_EQ(around.around[0].rank, 2);
    EXPECT_TRUE(store->page("classic", 1, std::string("nobody")).around.empty());
    EXPECT_TRUE(store->healthy());
}

INSTANTIATE_TEST_SUITE_P(BothStores, BoardStore, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });
