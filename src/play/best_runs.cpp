#include "play/best_runs.h"

#include <utility>

namespace {

std::function<void(const std::string&)> the_keeper;

}  // namespace

std::string best_board_name(GameMode mode) { return mode == GameMode::time ? "best-time" : "best-classic"; }

void set_best_run_keeper(std::function<void(const std::string& board)> keeper) {
    the_keeper = std::move(keeper);
}

void keep_best_run(const std::string& board) {
    if (the_keeper) the_keeper(board);
}
