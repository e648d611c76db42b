// vorlin-board: the world board. Takes runs as replays, has the game play each again, and keeps
// the score the game reached, so that a board holds only runs that were played.
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "board/board_options.h"
#include "board/board_server.h"
#include "board/days.h"
#include "board/store.h"
#include "board/verifier.h"

namespace {

constexpr int exit_failed = 1, exit_bad_usage = 2;

std::filesystem::path game_beside_this_program() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "vorlin";
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto parsed = parse_board_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::cerr << "vorlin-board: " << error << "\n" << board_usage;
        return exit_bad_usage;
    }
    BoardOptions options = *parsed;
    if (options.help) {
        std::cout << board_usage;
        return 0;
    }
    if (options.game.empty()) options.game = game_beside_this_program();
    if (access(options.game.c_str(), X_OK) != 0) {
        std::cerr << "vorlin-board: no game to play the runs at " << options.game << " (see --game)\n";
        return exit_failed;
    }
    // Every thread started from here on leaves the stop signals to the one that waits for them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    auto store = open_store(options.db, error);
    if (!store) {
        std::cerr << "vorlin-board: " << error << "\n";
        return exit_failed;
    }
    std::string work = (std::filesystem::temp_directory_path() / "vorlin-board-XXXXXX").string();
    if (!mkdtemp(work.data())) {
        std::cerr << "vorlin-board: no private folder for the runs in "
                  << std::filesystem::temp_directory_path() << "\n";
        return exit_failed;
    }
    Verifier verifier({.game = options.game,
                       .work_dir = work,
                       .workers = options.workers,
                       .queue = options.queue,
                       .time_limit = std::chrono::seconds(options.verify_seconds)});
    BoardServer server(options, *store, verifier);
    const int port = server.bind();
    if (port < 0) {
        std::cerr << "vorlin-board: cannot listen on " << options.listen << ":" << options.port << "\n";
        std::filesystem::remove_all(work);
        return exit_failed;
    }
    std::thread stopper([&] {
        int signal_number = 0;
        sigwait(&stop_signals, &signal_number);
        server.stop();
    });
    std::cout << "vorlin-board: listening on http://" << options.listen << ":" << port << "/" << std::endl;
    server.run();
    // The server ends on a stop signal, or when it can no longer accept: the waiting thread is
    // then still waiting, and this wakes it (a signal left over stays blocked and pending).
    kill(getpid(), SIGTERM);
    stopper.join();
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    return 0;
}
