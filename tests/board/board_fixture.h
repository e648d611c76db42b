// A real board server on 127.0.0.1, started from the built program on a SQLite file of the test's
// own, with a client for it, and runs recorded by the real game to post to it.
//
//   const Board b = start_board({"--date", "2026-12-26"});
//   auto res = client(b).Post("/v1/runs", headers_of(player), scoring_run(), "application/octet-stream");
#pragma once
#include <httplib.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../demos/demo_files.h"
#include "game_harness.h"
#include "program.h"
#include "scoring_climb.h"
#include "shell/input_script.h"
#include "shell/replay_file.h"

struct Board {
    pid_t pid = -1;
    int port = 0;
    std::filesystem::path out, err;
};

class BoardTest : public Program {
protected:
    static constexpr const char* player_a = "0123456789abcdef0123456789abcdef";
    static constexpr const char* player_b = "fedcba9876543210fedcba9876543210";
    static constexpr const char* replay_type = "application/octet-stream";

    void TearDown() override {
        for (Board& b : boards_) stop_board(b);
        Program::TearDown();
    }

    // A board on the test's SQLite file unless args name another --db; waits until it listens.
    Board start_board(std::vector<std::string> args, const std::string& name = "board") {
        Board b = launch_board(std::move(args), name);
        wait_until_listening(b);
        return b;
    }
    Board launch_board(std::vector<std::string> args, const std::string& name) {
        if (std::find(args.begin(), args.end(), "--db") == args.end())
            args.insert(args.end(), {"--db", "sqlite:" + (dir / "board.db").string()});
        if (std::find(args.begin(), args.end(), "--port") == args.end())
            args.insert(args.end(), {"--port", "0"});
        Board b{-1, 0, dir / (name + ".out"), dir / (name + ".err")};
        // The server's private folder in the test's, so that one killed leaves nothing behind.
        const std::string tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("TMPDIR", dir.c_str(), 1);
        b.pid = start_program(VORLIN_BOARD_PROGRAM, args, b.out, b.err);
        if (tmpdir.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", tmpdir.c_str(), 1);
        boards_.push_back(b);
        return b;
    }
    void wait_until_listening(Board& b) {
        constexpr std::string_view said = "listening on http://127.0.0.1:";
        for (int tries = 0; tries < 500 && b.port == 0; ++tries) {
            const std::string out = read_file(b.out);
            if (const auto at = out.find(said); at != std::string::npos)
                b.port = std::stoi(out.substr(at + said.size()));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_NE(b.port, 0) << read_file(b.err);
    }

    void stop_board(Board& b, int signal_number = SIGTERM) {
        if (b.pid < 0) return;
        kill(b.pid, signal_number);
        int status = 0;
        waitpid(b.pid, &status, 0);
        for (Board& kept : boards_)
            if (kept.pid == b.pid) kept.pid = -1;
        b.pid = -1;
    }

    static httplib::Client client(const Board& b) {
        httplib::Client c("127.0.0.1", b.port);
        c.set_read_timeout(30, 0);
        return c;
    }
    static httplib::Headers as_player(const std::string& id) { return {{"X-Player", id}}; }

    httplib::Result post(const Board& b, const std::string& body, const std::string& player = player_a) {
        return client(b).Post("/v1/runs", as_player(player), body, replay_type);
    }
    static nlohmann::json body_of(const httplib::Result& res) {
        return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
    }

    // A Classic run that scores, played by the climbing bot in a game headless, its input then
    // given to the real program, which records it as a replay. Made once per test program.
    std::string scoring_run() { return scoring_play().replay; }
    // What the program played to record it: the bot's input, the seed and the frames, from the
    // classic demo's save, in which its score of 2 is a new best.
    struct ScoringPlay {
        std::string input, replay;
        std::uint64_t seed = 0;
        long frames = 0;
    };
    const ScoringPlay& scoring_play() {
        static const ScoringPlay play = record_scoring_run();
        return play;
    }
    static std::filesystem::path demo_save() { return demo() / "save"; }
    static constexpr int scoring_target = 2;
    // The classic demo's first moments, which score nothing; another length is another run.
    std::string quiet_run(long frames = quiet_frames) {
        static std::map<long, std::string> made;
        if (!made.contains(frames)) made[frames] = record(demo() / "input.txt", demo_seed, frames);
        return made[frames];
    }

    static Replay replay_of(const std::string& bytes) {
        std::string error;
        auto replay = read_replay(bytes, error);
        EXPECT_TRUE(replay) << error;
        return replay.value_or(Replay{});
    }

private:
    static constexpr std::uint64_t demo_seed = 1;
    static constexpr long quiet_frames = 1500;

    static std::filesystem::path demo() { return std::filesystem::path(VORLIN_DEMO_DIR) / "classic_climb"; }

    std::string record(const std::filesystem::path& input, std::uint64_t seed, long frames) {
        const std::filesystem::path saves_copy = dir / "record-saves", file = dir / "recorded.vorlin-replay";
        std::filesystem::remove_all(saves_copy);
        std::filesystem::copy(demo() / "save", saves_copy, std::filesystem::copy_options::recursive);
        const Finished end =
            finish(start({"--headless", "--no-draw", "--seed", std::to_string(seed), "--frames",
                          std::to_string(frames), "--input", input.string(), "--save-dir",
                          saves_copy.string(), "--record-replay", file.string()}));
        EXPECT_EQ(end.exit_code, 0) << end.err;
        const std::string bytes = read_file(file);
        std::filesystem::remove_all(saves_copy);
        std::filesystem::remove(file);
        return bytes;
    }

    ScoringPlay record_scoring_run() {
        const auto climb = scoring_climb(dir, demo() / "save", scoring_target);
        if (!climb) {
            ADD_FAILURE() << "the climbing bot scores on none of the seeds tried";
            return {};
        }
        const std::filesystem::path input = dir / "scoring-input.txt";
        write_file(input, climb->input);
        const std::string bytes = record(input, climb->seed, climb->frames);
        EXPECT_EQ(replay_of(bytes).score, scoring_target);
        return {climb->input, bytes, climb->seed, climb->frames};
    }

    std::vector<Board> boards_;
};
