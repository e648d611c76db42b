/*
 * Words the game's moments as analytics events and hands them to Services, which does the sending.
 * The functions keep no state.
 */
#include "services/analytics_events.h"

#include "common/version.h"
#include "services/services.h"

namespace {
constexpr const char* app_name = "\xE2\x80\xA2 Vorlin \xE2\x80\xA2";  // bullet, space, title, space, bullet
}  // namespace

void AN_start(Services& s, const std::string& tracking_id, const std::string& app_id) {
    s.analytics_start(tracking_id, app_name, GAME_VERSION, app_id);
}

void AN_game_started(Services& s) { s.event("Player Actions", "Game Started", 0, "Game Started"); }

void AN_post_loss_reason(Services& s, GameMode mode, int score, const std::string& reason) {
    const char* lost = mode == GameMode::daily  ? "Lose Daily Mode"
                       : mode == GameMode::time ? "Lose Time Mode"
                                                : "Lose Classic Mode";
    // Two events, since each carries one value and one label: the first holds the score under the
    // mode's name, the second the reason as its label with value 0.
    s.event("Game events", lost, score, "Score");
    s.event("Game events", "Reason of Losing", 0, reason);
}
