// What the game tells the analytics service: run starts and lost runs with their reason.
#pragma once

void AN_start();
void AN_game_started();
void AN_post_loss_reason();
