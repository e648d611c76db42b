#include "services/analytics_events.h"

#include "play/control.h"
#include "shell/globals.h"
#include "shell/main_control.h"

namespace {
constexpr const char* app_name = "\xE2\x80\xA2 Vorlin \xE2\x80\xA2";
constexpr const char* tracking_id = "UA-VORLIN-1";
constexpr const char* app_id = "com.vorlin.game";
}  // namespace

void AN_start() { G.services->analytics_start(tracking_id, app_name, G.GAME_VERSION, app_id); }

void AN_game_started() { G.services->event("Player Actions", "Game Started", 0, "Game Started"); }

void AN_post_loss_reason() {
    if (truth(G.TUTORIAL)) return;
    const o_control* c = G.rt->room().first<o_control>();
    if (!c) return;
    G.services->event("Game events", truth(G.main->GAME_MODE) ? "Lose Time Mode" : "Lose Classic Mode",
                      c->SCORE, "Score");
    G.services->event("Game events", "Reason of Losing", 0, c->REASON);
}
