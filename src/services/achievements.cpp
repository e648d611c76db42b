#include "services/achievements.h"

#include <array>
#include <string>

#include "services/platform.h"
#include "services/services.h"

namespace {

constexpr std::array score_steps{1, 5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100};
constexpr std::array coin_steps{1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
constexpr int full = 100;

// Achievements carry no platform test of their own: the service takes a post it cannot
// serve and drops it.
template <size_t N>
void post_step(Services& s, const std::array<int, N>& steps, int value, const char* prefix) {
    for (size_t i = 0; i < N; ++i)
        if (steps[i] == value) s.post_achievement(prefix + std::to_string(i), full);
}

}  // namespace

void ACH_post_score(Services& s, int score, GameMode mode) {
    if (!is_os_mobile() || !s.available()) return;
    s.post_score(mode == GameMode::time ? "ios_time_mode_score" : "ios_classic_mode_score", score);
}

void ACH_post_ach_score(Services& s, int score) { post_step(s, score_steps, score, "vorlin_score_ach_"); }
void ACH_post_ach_coins(Services& s, int coins) { post_step(s, coin_steps, coins, "vorlin_coin_ach_"); }

void ACH_post_fall_without_weld(Services& s) { s.post_achievement("vorlin_other_ach_0", full); }
void ACH_post_crushed(Services& s) { s.post_achievement("vorlin_other_ach_1", full); }
void ACH_post_rescue(Services& s) { s.post_achievement("vorlin_other_ach_2", full); }
