// Best scores and achievements as the game reports them to the game service, and what the
// game does with the service's answers. Callers pass what the report is about; nothing here
// reads the game.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "common/game_mode.h"

struct Services;

void ACH_post_score(Services& s, int score, GameMode mode);  // the best score, to the mode's leaderboard
void ACH_post_ach_score(Services& s, int score);  // the score achievement for this score, if it has one
void ACH_post_ach_coins(Services& s, int coins);  // the coin achievement for a run's coins, if any
void ACH_post_fall_without_weld(Services& s);
void ACH_post_crushed(Services& s);
void ACH_post_rescue(Services& s);

// After a sign-in on iOS, the service is asked for both leaderboards and the achievement
// progress, whose results the game leaves to the service; other answers are ignored.
void ACH_answer(Services& s, const nlohmann::json& answer);
