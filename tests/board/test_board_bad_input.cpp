// A real board server fed what no game sends: it refuses each with a JSON reason and goes on
// serving, whatever the body, the headers, the query or the pace of the sender.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <random>
#include <set>

#include "board_fixture.h"

namespace {

class BoardBadInput : public BoardTest {
protected:
    // A raw connection, for what an HTTP client would not send.
    static int connect_to(const Board& b) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(b.port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        timeval wait{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        return fd;
    }
    static void send_all(int fd, const std::string& bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;  // the server may close early on what it refuses
            done += static_cast<std::size_t>(n);
        }
    }
    // Everything the server says until it closes (or stays silent for the wait).
    static std::string answer_of(int fd) {
        std::string all;
        char buffer[4096];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
            all.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        return all;
    }
    static void expect_healthy(const Board& b) {
        const auto res = client(b).Get("/v1/health");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
};

}  // namespace

TEST_F(BoardBadInput, BodiesNoGameSendsAreRefused) {
    const std::string run = scoring_run();
    std::mt19937 random(7);
    std::string noise(4000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string torn_tail = run;
    torn_tail[torn_tail.size() - 1] ^= 1;
    const Board b = start_board({});
    const struct {
        const char* what;
        std::string body, type;
        int status;
    } cases[] = {
        {"empty", "", replay_type, 422},
        {"truncated", run.substr(0, run.size() / 2), replay_type, 422},
        {"its last byte changed", torn_tail, replay_type, 422},
        {"random", noise, replay_type, 422},
        {"random behind the magic", "VRPL\x01" + noise, replay_type, 422},
        {"huge", std::string(largest_replay_file + 1, 'V'), replay_type, 413},
        {"JSON", R"({"score":1000000})", "application/json", 415},
        {"a form", "score=1000000", "application/x-www-form-urlencoded", 415},
    };
    for (const auto& [what, body, type, status] : cases) {
        const auto res = client(b).Post("/v1/runs", as_player(player_a), body, type.c_str());
        ASSERT_TRUE(res) << what;
        EXPECT_EQ(res->status, status) << what << ": " << res->body;
        EXPECT_TRUE(body_of(res).contains("error")) << what << ": " << res->body;
    }
    for (const char* player : {"' OR 1=1; DROP TABLE best; --", "0123456789abcdef0123456789abcdef'--", "x"}) {
        const auto res = client(b).Post("/v1/runs", as_player(player), run, replay_type);
        ASSERT_TRUE(res) << player;
        EXPECT_EQ(res->status, 400) << player;
    }
    EXPECT_EQ(post(b, run)->status, 201);
}

TEST_F(BoardBadInput, QueriesNoGameSendsAreRefused) {
    const Board b = start_board({});
    for (const char* query :
         {"/v1/boards/weekly", "/v1/boards/classic?limit=abc", "/v1/boards/classic?limit=0",
          "/v1/boards/classic?limit=%7B%22a%22%3A1%7D", "/v1/boards/daily?day=2026-13-45",
          "/v1/boards/classic?day=2026-12-26", "/v1/boards/classic?limit=1&limit=2",
          "/v1/boards/classic?around=%27%20OR%20%271%27%3D%271",
          "/v1/boards/classic%27%3B%20DROP%20TABLE%20best%3B--"}) {
        const auto res = client(b).Get(query);
        ASSERT_TRUE(res) << query;
        EXPECT_EQ(res->status, 400) << query << ": " << res->body;
        EXPECT_TRUE(body_of(res).contains("error")) << query;
    }
    EXPECT_EQ(client(b).Get("/v1/nothing")->status, 404);
    EXPECT_EQ(client(b).Get("/v1/boards/classic?limit=100&unheard=1")->status, 200);
}

TEST_F(BoardBadInput, TenThousandHeadersAndASlowSender) {
    const Board b = start_board({"--read-timeout", "1"});
    const int crowded = connect_to(b);
    std::string request = "GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (int i = 0; i < 10'000; ++i) request += "X-Filler-" + std::to_string(i) + ": x\r\n";
    send_all(crowded, request + "\r\n");
    EXPECT_NE(answer_of(crowded).find(" 431 "), std::string::npos);

    // Half a request, then silence: the server lets go once the read timeout passes, and serves
    // others meanwhile.
    const int slow = connect_to(b);
    send_all(slow, "POST /v1/runs HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 500\r\n\r\nVRPL");
    expect_healthy(b);
    const auto started = std::chrono::steady_clock::now();
    answer_of(slow);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
    expect_healthy(b);
}

TEST_F(BoardBadInput, OverTheRateLimitAnAddressWaits) {
    const Board b = start_board({"--rate", "3"});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client(b).Get("/v1/health")->status, 200);
    const auto res = client(b).Get("/v1/boards/classic");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 429);
    EXPECT_TRUE(body_of(res).contains("error"));
}

TEST_F(BoardBadInput, ARunThatPlaysTooLongIsStoppedAndAFullQueueAnswers503) {
    const std::string run = scoring_run();
    // A game that never answers stands for a run that would play for ever.
    const std::filesystem::path stuck = dir / "stuck-game";
    write_file(stuck, "#!/bin/sh\nexec sleep 30\n");
    std::filesystem::permissions(stuck, std::filesystem::perms::owner_all);
    const Board b =
        start_board({"--game", stuck.string(), "--verify-seconds", "1", "--workers", "1", "--queue", "0"});
    // Two at once with one worker and no queue: one is played until it is stopped, the other
    // finds no room, whichever comes first.
    int statuses[2] = {0, 0};
    std::thread other([&] {
        const auto res = post(b, run);
        statuses[0] = res ? res->status : -1;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto res = post(b, run);
    statuses[1] = res ? res->status : -1;
    other.join();
    EXPECT_EQ(std::multiset<int>(std::begin(statuses), std::end(statuses)), std::multiset<int>({422, 503}));
    expect_healthy(b);
}

TEST_F(BoardBadInput, TheGameThatPlaysARunHoldsNoneOfTheServersConnections) {
    const std::string run = scoring_run();
    // A game that tells which sockets it holds, then answers as the real one does.
    const std::filesystem::path telling = dir / "telling-game", told = dir / "sockets.txt";
    write_file(telling, "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done | grep -c socket > " +
                            told.string() + "\necho '{\"valid\":true,\"score\":2}'\n");
    std::filesystem::permissions(telling, std::filesystem::perms::owner_all);
    const Board b = start_board({"--game", telling.string()});
    const auto res = post(b, run);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 201) << res->body;
    EXPECT_EQ(read_file(told), "0\n");
}
