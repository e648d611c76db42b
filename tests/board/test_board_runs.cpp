// Runs recorded by the real game, posted to a real board server: a run stands with the score the
// game reaches when it plays it again, a forged one is refused, and a run posted twice counts once.
#include <gtest/gtest.h>

#include "board/player.h"
#include "board_fixture.h"

namespace {

// Adds nothing to BoardTest; it gives these tests a suite name of their own.
class BoardRuns : public BoardTest {};

// A failed request is reported with EXPECT, so the caller goes on: a refusal's body is still
// parsed and returned, and no answer gives a null value.
nlohmann::json top_of(httplib::Client c, const std::string& query = "/v1/boards/classic") {
    const auto res = c.Get(query.c_str());
    EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
    return res ? nlohmann::json::parse(res->body) : nlohmann::json();
}

}  // namespace

TEST_F(BoardRuns, ARecordedRunIsRankedWithItsTrueScore) {
    const std::string run = scoring_run();
    const Board b = start_board({});
    const auto res = post(b, run);
    // Ends the test when no answer came, since the next lines read through res.
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 201) << res->body;
    // The whole body is compared, so a missing or an extra field fails too. On an empty board the
    // run's score of 2 is also the player's best, at rank 1 of 1.
    EXPECT_EQ(body_of(res),
              (nlohmann::json{{"score", 2}, {"mode", "classic"}, {"best", 2}, {"rank", 1}, {"of", 1}}));

    const nlohmann::json board = top_of(client(b), std::string("/v1/boards/classic?around=") + player_a);
    EXPECT_EQ(board["of"], 1);
    ASSERT_EQ(board["top"].size(), 1u);
    EXPECT_EQ(board["top"][0], (nlohmann::json{{"rank", 1}, {"name", player_name(player_a)}, {"score", 2}}));
    // With a single player on the board, the top, the player's own entry and the neighbours are
    // all that one entry.
    EXPECT_EQ(board["you"], board["top"][0]);
    EXPECT_EQ(board["around"], board["top"]);
    // A classic run must leave the boards of other modes empty.
    EXPECT_EQ(top_of(client(b), "/v1/boards/time")["of"], 0);
}

TEST_F(BoardRuns, AForgedRunIsRefused) {
    const std::string run = scoring_run();
    const Replay real = replay_of(run);
    // Works on a fresh copy of the real run, so each forgery differs from it by its own change
    // alone.
    const auto changed = [&](auto change) {
        Replay r = real;
        change(r);
        return replay_bytes(r);
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* why;  // in the refusal: the check that caught it
    } forged[] = {
        {"its score raised", changed([](Replay& r) { r.score += 1; }), "does not play"},
        {"a press moved", changed([](Replay& r) {
             // Mirrors the press about x = 192: one at 100 moves to 284, while one at exactly 192
             // would stay.
             for (auto& [frame, events] : r.input)
                 for (InputEvent& e : events) e.x = 384 - e.x;
         }),
         "does not play"},
        {"an older build's", changed([](Replay& r) { r.game_version = "0.9.0"; }), "build 0.9.0"},
        {"made with development keys", changed([](Replay& r) { r.dev_run = true; }), "development key"},
        {"a day on an endless run", changed([](Replay& r) { r.day = 20261226; }), "a day on a run"},
        {"longer than the board takes", run, "longer"},
    };
    // The limit is one frame below the real run's length, so the untouched run is too long here by
    // the smallest amount.
    const Board b =
        start_board({"--max-frames", std::to_string(real.frames - 1), "--date", "2026-12-26"}, "short");
    // The date equals the day put on the forged endless run, so that run can't be refused for a
    // day out of date, only for having one.
    const Board plain = start_board({"--date", "2026-12-26"});
    for (const auto& [what, bytes, why] : forged) {
        // The unaltered run goes to the board with the low limit. The others go to the plain one,
        // where length can't be what refuses them.
        const bool length_case = std::string(what) == "longer than the board takes";
        const auto res = post(length_case ? b : plain, bytes);
        ASSERT_TRUE(res) << what;
        EXPECT_EQ(res->status, 422) << what << ": " << res->body;
        // The status is 422 for every row, so the text shows which check refused the run. A body
        // without an error gives an empty string, in which no reason is found.
        EXPECT_NE(body_of(res).value("error", "").find(why), std::string::npos) << what << ": " << res->body;
    }
    // Asked before the real run is posted, so an entry here could come only from a forgery.
    EXPECT_EQ(top_of(client(plain))["of"], 0);
    // The same board takes the run as it was played.
    EXPECT_EQ(post(plain, run)->status, 201);
}

TEST_F(BoardRuns, ARunPostedTwiceCountsOnceAndAPlayerKeepsTheirBest) {
    // The length given to the second quiet run makes it a different run. The same one again would
    // count as a repeat and not answer 201 below.
    const std::string scoring = scoring_run(), quiet = quiet_run(), shorter = quiet_run(1200);
    const Board b = start_board({});
    // Gives the board a second player first, so the scoring run is ranked 1 of 2.
    EXPECT_EQ(post(b, quiet, player_b)->status, 201);
    const auto first = post(b, scoring);
    EXPECT_EQ(first->status, 201);
    EXPECT_EQ(body_of(first)["rank"], 1);
    EXPECT_EQ(body_of(first)["of"], 2);
    // Again, and again by someone else: it stands where it was, for the one who sent it first.
    const auto again = post(b, scoring);
    // A repeat answers 200, where a newly counted run answers 201.
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(body_of(again), body_of(first));
    EXPECT_EQ(post(b, scoring, player_b)->status, 200);
    // A worse run later leaves the best in place.
    const auto worse = post(b, shorter);
    EXPECT_EQ(worse->status, 201);
    // The score is that of the run just posted and the best is the player's: 0 and 2 here.
    EXPECT_EQ(body_of(worse)["score"], 0);
    EXPECT_EQ(body_of(worse)["best"], 2);

    const nlohmann::json board = top_of(client(b));
    // Five posts by two players leave two entries. The second player still stands at 0, although
    // they also sent the run that scores 2.
    ASSERT_EQ(board["of"], 2);
    EXPECT_EQ(board["top"][0], (nlohmann::json{{"rank", 1}, {"name", player_name(player_a)}, {"score", 2}}));
    EXPECT_EQ(board["top"][1], (nlohmann::json{{"rank", 2}, {"name", player_name(player_b)}, {"score", 0}}));
}

TEST_F(BoardRuns, OnlyTheConfiguredPagesMayCallFromABrowser) {
    const std::string page = "http://127.0.0.1:8000";
    // The option is given once for each page that may call.
    const Board b = start_board({"--cors-origin", page, "--cors-origin", "http://127.0.0.1:8001"});
    const auto allowed = client(b).Get("/v1/boards/classic", {{"Origin", page}});
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), page);
    const auto other = client(b).Get("/v1/boards/classic", {{"Origin", "http://127.0.0.1:9999"}});
    ASSERT_TRUE(other);
    // The request is still answered. Without the header it is the browser that keeps the answer
    // from the page.
    EXPECT_EQ(other->status, 200);
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
    const auto preflight =
        client(b).Options("/v1/runs", {{"Origin", page}, {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    // A browser asks this way before a POST with a header of its own, and sends the POST only if
    // that header is named here.
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("X-Player"),
              std::string::npos);
}
