// What the game tells the analytics service: run starts and lost runs with their reason.
#pragma once
#include <string>

#include "common/game_mode.h"

struct Services;

// Who the game is: the service's tracking identifier for it, its name and version, and its
// application identifier on the phones.
void AN_start(Services& s, const std::string& tracking_id, const std::string& app_id);
// A run started from the menu room by a tap on the hero, the tutorial's first lesson included.
void AN_game_started(Services& s);
// The two reports of a lost run; the caller leaves the tutorial's runs unreported.
void AN_post_loss_reason(Services& s, GameMode mode, int score, const std::string& reason);
