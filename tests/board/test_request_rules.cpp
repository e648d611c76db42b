// What the server takes from a request before it plays anything: board queries, player ids and
// the day rules of the daily board, each refused with why when off.
#include <gtest/gtest.h>

#include "board/days.h"
#include "board/player.h"
#include "board/request_rules.h"
#include "board/run_rules.h"
#include "common/version.h"

TEST(BoardQueries, TakenAndRefused) {
    // Passed in rather than read from the clock, so the expected board names hold on whatever day
    // the test runs.
    constexpr std::uint32_t today = 20261226;
    std::string why;
    // With no day given, the daily board is today's, and the limit is the default one.
    const auto plain = parse_board_query("daily", {}, today, why);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->board.stored_name(), "daily-2026-12-26");
    EXPECT_EQ(plain->limit, default_board_limit);

    // Takes an earlier day and the largest limit, 100. The player id is given partly in capitals
    // and comes back in lower case.
    const auto full = parse_board_query(
        "daily", {{"day", "2026-12-01"}, {"limit", "100"}, {"around", "ABCDEF0123456789abcdef0123456789"}},
        today, why);
    ASSERT_TRUE(full) << why;
    EXPECT_EQ(full->board.day, 20261201u);
    EXPECT_EQ(full->limit, 100);
    EXPECT_EQ(full->around, "abcdef0123456789abcdef0123456789");

    // The limits 0 and 101 lie just outside the range taken. The twenty nines don't fit in 64
    // bits, and a limit given twice is refused though both values are in range. The last two ids
    // are off by one letter, a g, and by one digit too many.
    const std::pair<std::string, QueryParams> refused[] = {
        {"weekly", {}},
        {"classic", {{"day", "2026-12-26"}}},
        {"daily", {{"day", "2026-02-30"}}},
        {"daily", {{"day", "26-12-2026"}}},
        {"daily", {{"day", "2026-12-2x"}}},
        {"classic", {{"limit", "0"}}},
        {"classic", {{"limit", "101"}}},
        {"classic", {{"limit", "-1"}}},
        {"classic", {{"limit", "1e3"}}},
        {"classic", {{"limit", "99999999999999999999"}}},
        {"classic", {{"limit", "{\"a\":1}"}}},
        {"classic", {{"limit", "1"}, {"limit", "2"}}},
        {"classic", {{"around", "' OR '1'='1"}}},
        {"classic", {{"around", "0123456789abcdef0123456789abcdeg"}}},
        {"classic", {{"around", "0123456789abcdef0123456789abcdef0"}}},
    };
    for (const auto& [name, params] : refused) {
        // Emptied for each row, so a reason left by the row before can't pass for this one's.
        why.clear();
        EXPECT_FALSE(parse_board_query(name, params, today, why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
}

TEST(BoardPlayers, IdsAndTheNamesShown) {
    // An id is 32 hex digits, in capitals or not.
    EXPECT_TRUE(valid_player_id("0123456789abcdefABCDEF0123456789"));
    // Three of these have the wrong length. The other two have the right one, with a quote or a
    // space among the digits.
    for (const char* bad : {"", "0123456789abcdef", "0123456789abcdef0123456789abcde'",
                            "'; DROP TABLE best; --xxxxx", "0123456789abcdef 123456789abcdef"})
        EXPECT_FALSE(valid_player_id(bad)) << bad;
    const std::string a = player_name("0123456789abcdef0123456789abcdef");
    // The name ignores the case of the id, so one player can't appear under two names.
    EXPECT_EQ(a, player_name("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_NE(a.find(' '), std::string::npos);
    // A change in the last digit alone changes the name, so the whole id counts towards it.
    EXPECT_NE(a, player_name("0123456789abcdef0123456789abcdee"));
}

TEST(BoardDailyRuns, TodayAndYesterdayOnly) {
    // The first of January, so the day before crosses a month and a year: taking 1 from the number
    // would give 20270100, which is no date.
    constexpr std::uint32_t new_year = 20270101;
    EXPECT_EQ(day_before(new_year), 20261231u);
    // 2024 is a leap year, so March the first follows February 29.
    EXPECT_EQ(day_before(20240301), 20240229u);
    EXPECT_EQ(day_text(20261226), "2026-12-26");
    Replay r;
    r.game_version = GAME_VERSION;
    r.frames = 100;
    std::string why;
    // A replay starts as an endless run with no day, which is accepted.
    ASSERT_TRUE(board_of_run(r, {.today = new_year}, why));
    r.day = 20261231;
    // An endless-shaft run has no day.
    EXPECT_FALSE(board_of_run(r, {.today = new_year}, why));

    // The day refused just above is accepted once the run is a daily one.
    r.mode = GameMode::daily;
    const auto yesterday = board_of_run(r, {.today = new_year}, why);
    ASSERT_TRUE(yesterday) << why;
    EXPECT_EQ(yesterday->stored_name(), "daily-2026-12-31");
    r.day = new_year;
    EXPECT_TRUE(board_of_run(r, {.today = new_year}, why));
    // No day at all, two days ago, and tomorrow.
    for (const std::uint32_t day : {0u, 20261230u, 20270102u}) {
        r.day = day;
        EXPECT_FALSE(board_of_run(r, {.today = new_year}, why)) << day;
    }
}
