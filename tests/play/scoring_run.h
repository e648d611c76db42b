// A run a player plays to a score and then gives up: climbs the plain way until the score is
// reached, cuts every rope and falls, and waits for the game-over screen to come to rest. Only
// pointer input, so a script of it plays the same in the real program.
//
//   g.tap(g.view_x(hero.x), g.view_y(hero.y));     // the run starts at the menu
//   ASSERT_EQ(play_to_score(g, 2), 2);
#pragma once
#include "climbing_player.h"
#include "game_harness.h"
#include "play/control.h"
#include "play/hook.h"
#include "play/overlay.h"

// The score the run ended on, once its game-over screen is up; -1 if it never came.
inline int play_to_score(GameHarness& g, int score) {
    ClimbingPlayer player{g};
    g.run(60);
    for (int attempt = 0; attempt < 300 && run_controller()->SCORE < score && !run_over(); ++attempt) {
        if (auto t = player.target(); t && lines_number() < rope_limit() && player.fire_at(*t)) g.run(20);
        player.cut_ropes(true);
        g.run(15);
    }
    for (int cut = 0; cut < 60 && !run_over(); ++cut) {
        player.cut_ropes(false);
        g.run(30);
    }
    const bool shown = g.run_until(
        [] {
            const o_control* c = run_controller();
            return overlay_screen() == Screen::game_over && c->fmenu_timer == 1;
        },
        200);
    return shown ? run_controller()->SCORE : -1;
}

// The hero at the menu, tapped: the room's run begins.
inline void start_at_menu(GameHarness& g) {
    const o_hero& hero = *g.room().first<o_hero>();
    g.tap(g.view_x(hero.x), g.view_y(hero.y));
}
