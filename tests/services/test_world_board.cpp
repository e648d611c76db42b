// The game's side of the world board, on a link that answers what the test says: what leaves
// the outbox and what waits, the player's id, the board's address, and the World page's states.
#include <gtest/gtest.h>

#include "../support/scripted_board_link.h"
#include "../support/temp_folder.h"
#include "core/settings.h"
#include "services/board_address.h"
#include "services/board_player.h"
#include "services/world_board.h"

namespace {

// Runs a WorldBoard over a temporary folder and a scripted link. Calls the world makes queue up in
// sent, and answer() settles the oldest of them. The tests then look at what is left in the folder
// or at the page's state.
class WorldBoardTest : public TempFolderTest {
protected:
    // Days are whole numbers written year, month, day, so 20261226 is the day that appears in a
    // request as 2026-12-26.
    static constexpr std::uint32_t today = 20261226, yesterday = 20261225;

    // Boards opened in one test share the folder and the link, so a second open() acts as the next
    // start of the game and finds what the first left waiting.
    WorldBoard open() { return WorldBoard(script.link(), dir); }
    // The pump comes after the scripted reply so that the world has taken it in before a test
    // checks the outbox or the page.
    void answer(WorldBoard& world, int status, std::string body = "{}") {
        script.answer(status, std::move(body));
        world.pump();
    }
    // Counts by file name, because the folder can also hold other files, such as the one with the
    // player's id.
    std::size_t waiting() const {
        std::size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            n += is_board_outbox_name(e.path().filename().string());
        return n;
    }

    BoardScript script;
    // A reference to the script's own queue, not a copy, so it follows every call and answer. It
    // is declared after script because members are initialised in that order.
    std::deque<BoardScript::Sent>& sent = script.sent;
};

}  // namespace

TEST(BoardAddress, OnlyPlainHttpToAHostAndPort) {
    struct Case {
        const char* url;
        bool taken;
    };
    // A port must be given and lie in range: 0 fails, and so does 65536, one past the highest
    // port. A lone slash at the end is accepted, but a longer path is not.
    for (const Case& c : std::initializer_list<Case>{{"http://127.0.0.1:8380", true},
                                                     {"http://board.example.org:80/", true},
                                                     {"https://board.example.org:443", false},
                                                     {"http://127.0.0.1", false},
                                                     {"http://:8380", false},
                                                     {"http://127.0.0.1:0", false},
                                                     {"http://127.0.0.1:65536", false},
                                                     {"http://127.0.0.1:80x", false},
                                                     {"http://127.0.0.1:8380/v1", false},
                                                     {"http://user@host:8380", false},
                                                     {"ftp://host:21", false},
                                                     {"", false}}) {
        std::string why;
        const auto at = parse_board_url(c.url, why);
        EXPECT_EQ(at.has_value(), c.taken) << c.url;
        // The reason is empty exactly when the address is taken, so a caller can rely on a refusal
        // being explained. The string is new for each case, and no earlier reason can linger in
        // it.
        EXPECT_EQ(why.empty(), c.taken) << c.url;
    }
    std::string why;
    EXPECT_EQ(parse_board_url("http://localhost:9000/", why)->url(), "http://localhost:9000");
}

TEST_F(WorldBoardTest, ThePlayerIsMadeOnceAndKept) {
    const std::string id = board_player(dir);
    EXPECT_TRUE(is_board_player(id)) << id;
    // The line break belongs to the file and not to the id, which the next read must return
    // without it.
    EXPECT_EQ(read_file(dir / board_player_file_name), id + "\n");
    EXPECT_EQ(board_player(dir), id);
    // What is not an id is no one's: a new one takes its place.
    write_file(dir / board_player_file_name, "0123456789abcdefXXXX");
    const std::string fresh = board_player(dir);
    EXPECT_TRUE(is_board_player(fresh));
    EXPECT_NE(fresh, id);
    // Had the replacement not been written to the file, this call would find the bad text again
    // and make yet another id.
    EXPECT_EQ(board_player(dir), fresh);
}

TEST_F(WorldBoardTest, ARunLeavesTheOutboxOnlyOnceTheBoardHasTakenOrRefusedIt) {
    struct Case {
        int status;
        bool kept;
    };
    // A 422 is a final refusal, so the run goes. With 429, a 5xx or no connection the board may
    // still take the run later, so it stays.
    for (const Case& c : std::initializer_list<Case>{{201, false},
                                                     {200, false},
                                                     {422, false},
                                                     {BoardAnswer::unreached, true},
                                                     {429, true},
                                                     {500, true},
                                                     {503, true}}) {
        // The cases share one folder. A run kept by an earlier case would already be there, and
        // the count of one before the answer would prove nothing.
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (is_board_outbox_name(e.path().filename().string())) std::filesystem::remove(e.path());
        WorldBoard world = open();
        world.submit({"classic", 0}, "run bytes");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().call.method, BoardCall::Method::post);
        EXPECT_EQ(sent.front().call.path, "/v1/runs");
        EXPECT_EQ(sent.front().call.body, "run bytes");
        EXPECT_EQ(sent.front().call.player, world.player());
        // The call is still unanswered here, so a game closed at this moment would keep the run on
        // disk.
        EXPECT_EQ(waiting(), 1u) << "written before it is sent";
        answer(world, c.status);
        EXPECT_EQ(waiting(), c.kept ? 1u : 0u) << c.status;
    }
}

TEST_F(WorldBoardTest, WhatWaitedIsSentAtTheNextStartOnceAndPastDaysAreDropped) {
    {
        WorldBoard first = open();
        first.submit({"time", 0}, "time run");
        first.submit({"daily", today}, "today's run");
        first.submit({"daily", yesterday}, "yesterday's run");
        first.submit({"daily", 20261224}, "a run of two days ago");
        first.submit({"daily", 20261227}, "a run of a day to come");
        first.submit({"time", 0}, "time run");  // the same run again: it waits once, sent once
        // Six submits but five answers empty the queue, so the repeated run made no call of its
        // own.
        for (int i = 0; i < 5; ++i) answer(first, BoardAnswer::unreached);
        EXPECT_TRUE(sent.empty());
    }
    // Submitting does not filter by day: the runs of 20261224 and 20261227 wait here too, and only
    // send_waiting drops them.
    EXPECT_EQ(waiting(), 5u);

    WorldBoard next = open();
    next.send_waiting(today);
    // A multiset ignores the order in which the files were sent but would still show a body sent
    // twice.
    std::multiset<std::string> bodies;
    for (const auto& s : sent) bodies.insert(s.call.body);
    EXPECT_EQ(bodies, (std::multiset<std::string>{"time run", "today's run", "yesterday's run"}));
    // Of the five files, the two with days other than today or yesterday are deleted unsent. The
    // time run carries day 0 and is not judged by date.
    EXPECT_EQ(waiting(), 3u);
    // Asked again while those are on their way (a second start of the sending), nothing goes twice.
    next.send_waiting(today);
    EXPECT_EQ(sent.size(), 3u);
    while (!sent.empty()) answer(next, 201);
    EXPECT_EQ(waiting(), 0u);
    next.send_waiting(today);
    EXPECT_TRUE(sent.empty());
}

TEST_F(WorldBoardTest, TheWorldPageLoadsThenShowsTheBoardOrSaysItCannotBeReached) {
    WorldBoard world = open();
    world.ask({"daily", today});
    EXPECT_EQ(world.page(), WorldPage::loading);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().call.method, BoardCall::Method::get);
    EXPECT_EQ(sent.front().call.path,
              "/v1/boards/daily?limit=10&around=" + world.player() + "&day=2026-12-26");
    answer(
        world, 200,
        R"({"board":"daily","day":"2026-12-26","of":12,"top":[{"rank":1,"name":"Brave Otter","score":14},)"
        R"({"rank":2,"name":"Calm Heron","score":9}],"you":{"rank":7,"name":"Shy Newt","score":3},"around":[]})");
    ASSERT_EQ(world.page(), WorldPage::shown);
    // Stops the test on a wrong size, since the lines below index into top.
    ASSERT_EQ(world.standing().top.size(), 2u);
    EXPECT_EQ(world.standing().top[0].name, "Brave Otter");
    EXPECT_EQ(world.standing().top[1].score, 9);
    ASSERT_TRUE(world.standing().you);
    EXPECT_EQ(world.standing().you->rank, 7);
    EXPECT_EQ(world.standing().of, 12);

    // The last two cases have status 200 but a body that is not JSON, or a row that is a number.
    // Success alone is not enough: a reply that cannot be read counts as no board.
    for (const auto& [status, body] :
         std::initializer_list<std::pair<int, std::string>>{{BoardAnswer::unreached, ""},
                                                            {503, R"({"error":"busy"})"},
                                                            {200, "<html>"},
                                                            {200, R"({"top":[1]})"}}) {
        world.ask({"classic", 0});
        // A board asked for with day 0 gets no day parameter, unlike the daily one above.
        EXPECT_EQ(sent.front().call.path, "/v1/boards/classic?limit=10&around=" + world.player());
        answer(world, status, body);
        EXPECT_EQ(world.page(), WorldPage::unreachable) << status << " " << body;
    }

    // The answer to a board the player has since left is not shown for the one now asked.
    world.ask({"classic", 0});
    // Two calls are now open. The first answer belongs to the classic board, so the page must go
    // on loading until the second arrives.
    world.ask({"time", 0});
    answer(world, 200, R"({"top":[{"rank":1,"name":"Old Page","score":1}]})");
    EXPECT_EQ(world.page(), WorldPage::loading);
    answer(world, 200, R"({"top":[],"you":null,"of":0})");
    EXPECT_EQ(world.page(), WorldPage::shown);
    // The empty list also shows that the row from the late classic answer was not kept.
    EXPECT_TRUE(world.standing().top.empty());
    EXPECT_FALSE(world.standing().you);
}

TEST_F(WorldBoardTest, SettingsNameTheBoardOnlyByAnAddressAndShipWithNone) {
    EXPECT_EQ(load_settings(VORLIN_TEST_ASSET_DIR).board_url, "") << "the game ships with no board";
    write_file(dir / settings_file_name, "[board]\nurl = http://127.0.0.1:8380\n");
    EXPECT_EQ(load_settings(dir).board_url, "http://127.0.0.1:8380");
    // Capture has to begin before the load, because the complaint is written while the settings
    // are read. Fetching the text below ends the capture.
    testing::internal::CaptureStderr();
    write_file(dir / settings_file_name, "[board]\nurl = https://board.example.org\n");
    EXPECT_EQ(load_settings(dir).board_url, "") << "what is no address leaves the board off";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[board] url"), std::string::npos);
}
