#include "play/best_runs.h"

#include <utility>

namespace {

BestRunShelf the_shelf;

}  // namespace

std::string best_board_name(GameMode mode) { return mode == GameMode::time ? "best-time" : "best-classic"; }

void set_best_run_shelf(BestRunShelf shelf) { the_shelf = std::move(shelf); }

void keep_best_run(const std::string& board) {
    if (the_shelf.keep) the_shelf.keep(board);
}

void post_daily_best_run() {
    if (the_shelf.post) the_shelf.post();
}

bool best_run_kept(const std::string& board) { return the_shelf.has && the_shelf.has(board); }

void watch_best_run(const std::string& board) {
    if (the_shelf.watch) the_shelf.watch(board);
}
