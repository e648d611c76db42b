// A bounded load on a board server: posting clients send each of a list of runs once, each as a
// player of its own, while reading clients read the top of the board; a run met with 503 is sent
// again a few times, as a client's queue would. Tells what came of every run and how long the
// reads took. Used by the tests and by vorlin-board-load for larger numbers.
//
//   const auto runs = distinct_runs(quiet_replay_bytes, 100);
//   const LoadFigures f = run_load(port, runs, {.posting = 4, .reading = 2});
#pragma once
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shell/replay_file.h"

// Runs that play alike but are each their own bytes: the same play, each stopped a frame sooner.
// The base run must score nothing in its last frames (a quiet run), so that each still verifies.
inline std::vector<std::string> distinct_runs(const std::string& base, int count) {
    std::string error;
    const auto replay = read_replay(base, error);
    std::vector<std::string> runs;
    if (!replay) return runs;
    for (int i = 0; i < count && i < replay->frames - 1; ++i) {
        Replay r = *replay;
        r.frames -= i;
        std::erase_if(r.input, [&](const auto& frame_events) { return frame_events.first >= r.frames; });
        runs.push_back(replay_bytes(r));
    }
    return runs;
}

// The player who sends run i: 32 hex digits.
inline std::string load_player(std::size_t i) {
    char id[33];
    std::snprintf(id, sizeof id, "%032zx", i + 1);
    return id;
}

struct LoadShape {
    int posting = 4;
    int reading = 2;
    int retries_on_busy = 20;
};

struct LoadFigures {
    std::vector<int> status;  // by run: the last answer (0: none, the connection failed)
    int busy_answers = 0;     // 503s met on the way
    double seconds = 0;
    std::vector<double> read_ms;

    int count(int s) const { return static_cast<int>(std::count(status.begin(), status.end(), s)); }
    double read_percentile(double p) const {
        if (read_ms.empty()) return 0;
        std::vector<double> sorted = read_ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1,
                               static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
    }
};

inline LoadFigures run_load(int port, const std::vector<std::string>& runs, LoadShape shape) {
    LoadFigures f;
    f.status.assign(runs.size(), 0);
    std::atomic<std::size_t> next{0};
    std::atomic<int> posting_left{shape.posting}, busy{0};
    std::mutex reads_mutex;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < shape.posting; ++c)
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(30, 0);
            for (std::size_t i; (i = next++) < runs.size();) {
                for (int attempt = 0; attempt <= shape.retries_on_busy; ++attempt) {
                    const auto res = client.Post("/v1/runs", {{"X-Player", load_player(i)}}, runs[i],
                                                 "application/octet-stream");
                    f.status[i] = res ? res->status : 0;
                    if (f.status[i] != 503) break;
                    ++busy;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
            --posting_left;
        });
    for (int c = 0; c < shape.reading; ++c)
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(30, 0);
            while (posting_left > 0) {
                const auto asked = std::chrono::steady_clock::now();
                const auto res = client.Get("/v1/boards/classic?limit=10");
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - asked;
                if (res && res->status == 200) {
                    std::lock_guard lock(reads_mutex);
                    f.read_ms.push_back(took.count());
                }
            }
        });
    for (std::thread& t : clients) t.join();
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    f.busy_answers = busy;
    return f;
}
