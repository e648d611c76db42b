// The game's side of the world board: opened at boot when settings.ini names one, sent the
// runs that waited, and handed each best run's replay as it is kept.
//
//   open_world_board(services, process.settings, save_dir);   // the boot
//   post_best_run(services, replay);                             // a best run was kept
#pragma once
#include <filesystem>

#include "core/settings.h"
#include "services/services.h"
#include "shell/replay_file.h"

void open_world_board(Services& services, const GameSettings& settings,
                      const std::filesystem::path& save_dir);
// A run that beat the player's best on its board; nothing with no board set.
void post_best_run(Services& services, const Replay& replay);
