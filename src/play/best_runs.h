// A run that beats its mode's best is kept whole beside the ghosts, so that it can be watched
// and checked again. Only the shell has the run's input, so it does the keeping; the run's rules
// say when, and under which board's name, which is also the kept file's.
//
//   set_best_run_keeper([&](const std::string& board) { ... });   // the boot
//   keep_best_run(best_board_name(GameMode::time));                 // "best-time"
#pragma once
#include <functional>
#include <string>

#include "common/game_mode.h"

std::string best_board_name(GameMode mode);
// A game without a keeper (one booted for a check) keeps nothing.
void set_best_run_keeper(std::function<void(const std::string& board)> keeper);
void keep_best_run(const std::string& board);
