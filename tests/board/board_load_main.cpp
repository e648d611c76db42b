// vorlin-board-load: a bounded load on a running board, for figures larger than the tests take.
//
//   build/vorlin-board-load PORT QUIET_REPLAY RUNS POSTING_CLIENTS READING_CLIENTS
//
// QUIET_REPLAY is a replay that scores nothing near its end (the tests record one from the
// classic demo's first 1500 frames); the board must take a rate of requests that high (--rate).
#include <iostream>
#include <string>

#include "board_load.h"
#include "engine/read_file.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: vorlin-board-load PORT QUIET_REPLAY RUNS POSTING_CLIENTS READING_CLIENTS\n";
        return 2;
    }
    const eng::FileText base = eng::read_file(argv[2], largest_replay_file);
    const auto runs = distinct_runs(base.bytes, std::stoi(argv[3]));
    if (runs.empty()) {
        std::cerr << "vorlin-board-load: " << argv[2] << " is not a replay\n";
        return 1;
    }
    const LoadFigures f =
        run_load(std::stoi(argv[1]), runs, {.posting = std::stoi(argv[4]), .reading = std::stoi(argv[5])});
    std::cout << "runs " << runs.size() << ", 201: " << f.count(201) << ", 200: " << f.count(200)
              << ", unanswered or refused: "
              << runs.size() - static_cast<std::size_t>(f.count(201) + f.count(200))
              << ", 503s met: " << f.busy_answers << "\n"
              << "verified runs a second: " << static_cast<double>(f.count(201)) / f.seconds << " over "
              << f.seconds << " s\n"
              << "board reads: " << f.read_ms.size() << ", p50 " << f.read_percentile(0.5) << " ms, p99 "
              << f.read_percentile(0.99) << " ms\n";
    return f.count(201) == static_cast<int>(runs.size()) ? 0 : 1;
}
