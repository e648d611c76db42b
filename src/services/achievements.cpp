#include "services/achievements.h"

#include <array>
#include <string>

#include "play/control.h"
#include "play/hero.h"
#include "shell/globals.h"
#include "shell/main_control.h"

namespace {

constexpr std::array score_steps{1, 5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100};
constexpr std::array coin_steps{1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
constexpr int full = 100;

// Achievements carry no platform test of their own: the service takes a post it cannot
// serve and drops it.
template <size_t N>
void post_step(const std::array<int, N>& steps, int value, const char* prefix) {
    for (size_t i = 0; i < N; ++i)
        if (steps[i] == value) G.services->post_achievement(prefix + std::to_string(i), full);
}

}  // namespace

void ACH_post_score(int score) {
    if (!G.is_mobile || !G.services->available()) return;
    G.services->post_score(truth(G.main->GAME_MODE) ? "ios_time_mode_score" : "ios_classic_mode_score",
                           score);
}

void ACH_post_ach_score() {
    if (const o_control* c = G.rt->room().first<o_control>())
        post_step(score_steps, c->SCORE, "vorlin_score_ach_");
}

void ACH_post_ach_coins() {
    if (const o_hero* h = G.rt->room().first<o_hero>())
        post_step(coin_steps, h->COIN_ACH, "vorlin_coin_ach_");
}

void ACH_post_fall_without_weld() { G.services->post_achievement("vorlin_other_ach_0", full); }
void ACH_post_crushed() { G.services->post_achievement("vorlin_other_ach_1", full); }
void ACH_post_rescue() { G.services->post_achievement("vorlin_other_ach_2", full); }
