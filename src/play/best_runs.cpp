/*
 * Names the board a run belongs to and passes requests about kept runs to one shared set of
 * callbacks, where an empty callback means nothing happens or the answer is false.
 */
#include "play/best_runs.h"

#include <utility>

#include "common/calendar.h"

namespace {

BestRunShelf the_shelf;

}  // namespace

std::string best_board_name(GameMode mode, std::uint32_t day) {
    switch (mode) {
        case GameMode::time: return "best-time";
        case GameMode::daily: return "best-daily-" + day_text(day);
        case GameMode::classic: break;
    }
    return "best-classic";
}

void set_best_run_shelf(BestRunShelf shelf) { the_shelf = std::move(shelf); }

void keep_best_run(const std::string& board) {
    if (the_shelf.keep) the_shelf.keep(board);
}

bool best_run_kept(const std::string& board) { return the_shelf.has && the_shelf.has(board); }

void watch_best_run(const std::string& board) {
    if (the_shelf.watch) the_shelf.watch(board);
}

// A shelf without has offers no download, even when its download callback is set.
bool best_run_downloadable(const std::string& board) { return the_shelf.download && best_run_kept(board); }

void download_best_run(const std::string& board) {
    if (best_run_downloadable(board)) the_shelf.download(board);
}
