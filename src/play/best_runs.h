// A run that beats its mode's best is kept whole beside the ghosts, so that it can be watched
// and checked again. Only the shell has the run's input and the files, so it keeps the runs
// and plays them back; the rules say when, and under which board's name, which is also the
// kept file's.
//
//   set_best_run_shelf({.keep = ..., .has = ..., .watch = ...});   // the boot
//   keep_best_run(best_board_name(GameMode::time));                 // "best-time"
//   keep_best_run(best_board_name(GameMode::daily, 20261226));      // "best-daily-2026-12-26"
//   if (best_run_kept(board)) watch_best_run(board);                // the Watch button
//   if (best_run_downloadable(board)) download_best_run(board);     // the browser's Download
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "common/game_mode.h"

struct BestRunShelf {
    std::function<void(const std::string& board)> keep;   // the run in play beat the board's best
    std::function<bool(const std::string& board)> has;    // a best run of the board is kept
    std::function<void(const std::string& board)> watch;  // plays it, once this frame is over
    // Hands the kept file to the player (the browser's download); none where the player
    // already has the file (the desktop's save folder).
    std::function<void(const std::string& board)> download;
};

// A daily run's board is its day's: "best-daily-2026-12-26".
std::string best_board_name(GameMode mode, std::uint32_t day = 0);
// A game without a shelf (one booted for a check) keeps and shows nothing.
void set_best_run_shelf(BestRunShelf shelf);
void keep_best_run(const std::string& board);
bool best_run_kept(const std::string& board);
void watch_best_run(const std::string& board);
bool best_run_downloadable(const std::string& board);
void download_best_run(const std::string& board);
