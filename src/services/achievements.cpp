/*
 * Turns scores, coin counts and single events into posts to the game service. Achievement posts
 * all end in post, which picks the platform's name by index; post_step comes first for values that
 * must match a table entry. Scores go to a leaderboard instead, and just on a phone whose service
 * is available. ACH_answer handles the reply side, loading boards and progress.
 */
#include "services/achievements.h"

#include <array>
#include <string>

#include "services/game_services.h"
#include "services/services.h"

namespace {

// A step's position, not its value, names the achievement: 15 stands at index 3, so iOS gets
// "vorlin_score_ach_3" and Android the id at index 3. Inserting or reordering steps would shift
// the ids after them.
constexpr std::array score_steps{1, 5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100};
constexpr std::array coin_steps{1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
static_assert(score_steps.size() == score_achievements && coin_steps.size() == coin_achievements);
constexpr int full = 100;

// The order is part of the ids: rescue is 2 and posts "vorlin_other_ach_2".
enum class Other { fall_without_weld, crushed, rescue };

constexpr const char* ios_classic_board = "ios_classic_mode_score";
constexpr const char* ios_time_board = "ios_time_mode_score";
// The first entry, the last and the service's filter of the loads after a sign-in.
constexpr int load_first = 1, load_last = 100, load_filter = 0;

// Any mode but time, daily included, falls to the classic board.
const char* ios_board(GameMode mode) { return mode == GameMode::time ? ios_time_board : ios_classic_board; }

std::string leaderboard_id(const Services& s, GameMode mode) {
    if (s.platform == GamePlatform::ios) return ios_board(mode);
    return mode == GameMode::time ? s.android_ids.time_leaderboard : s.android_ids.classic_leaderboard;
}

// Achievements carry no platform test of their own: iOS has its names, every other platform
// the Android ones, and a service that cannot serve a post drops it.
template <size_t N>
void post(Services& s, const char* ios_prefix, const std::array<std::string, N>& android, size_t i) {
    s.post_achievement(s.platform == GamePlatform::ios ? ios_prefix + std::to_string(i) : android[i], full);
}

template <size_t N>
void post_step(Services& s, const std::array<int, N>& steps, int value, const char* ios_prefix,
               const std::array<std::string, N>& android) {
    // The match is exact, not a threshold: 10 posts index 2, while 11 posts nothing, even if 10
    // was never reported.
    for (size_t i = 0; i < N; ++i)
        if (steps[i] == value) post(s, ios_prefix, android, i);
}

void post_other(Services& s, Other which) {
    post(s, "vorlin_other_ach_", s.android_ids.other, static_cast<size_t>(which));
}

}  // namespace

void ACH_post_score(Services& s, int score, GameMode mode) {
    if (!is_phone(s.platform) || !s.available()) return;
    s.post_score(leaderboard_id(s, mode), score);
}

void ACH_post_ach_score(Services& s, int score) {
    post_step(s, score_steps, score, "vorlin_score_ach_", s.android_ids.score);
}

void ACH_post_ach_coins(Services& s, int coins) {
    post_step(s, coin_steps, coins, "vorlin_coin_ach_", s.android_ids.coin);
}

void ACH_post_fall_without_weld(Services& s) { post_other(s, Other::fall_without_weld); }
void ACH_post_crushed(Services& s) { post_other(s, Other::crushed); }
void ACH_post_rescue(Services& s) { post_other(s, Other::rescue); }

void ACH_answer(Services& s, const nlohmann::json& answer) {
    const auto id = answer.find("id");
    // The number test comes before the comparison, so an answer with a missing or non-numeric id
    // ends here.
    if (id == answer.end() || !id->is_number() || *id != answer_player_details) return;
    if (s.platform != GamePlatform::ios) return;
    s.load_leaderboard(ios_classic_board, load_first, load_last, load_filter);
    s.load_leaderboard(ios_time_board, load_first, load_last, load_filter);
    s.load_achievement_progress();
}
