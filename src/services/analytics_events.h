// What the game tells the analytics service: run starts and lost runs with their reason.
#pragma once
#include <string>

#include "common/game_mode.h"

struct Services;

void AN_start(Services& s);
void AN_game_started(Services& s);
void AN_post_loss_reason(Services& s, GameMode mode, int score, const std::string& reason);
