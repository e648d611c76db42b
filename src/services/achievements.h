// Best scores and achievements as the game reports them to the game service.
#pragma once

void ACH_post_score(int score);  // the best score, to the leaderboard of the chosen mode
void ACH_post_ach_score();       // the score achievement for the run's score, if it has one
void ACH_post_ach_coins();       // the coin achievement for the coins of this run, if any
void ACH_post_fall_without_weld();
void ACH_post_crushed();
void ACH_post_rescue();
