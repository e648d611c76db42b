/*
 * Runs the start-up steps in the start room's o_START_SETTINGS, and converts settings and display
 * size into the forms that the services and the view take.
 */
#include "shell/start_settings.h"

#include <algorithm>
#include <array>

#include "core/layout.h"
#include "core/process.h"
#include "engine/runtime.h"
#include "save/save_store.h"
#include "services/analytics_events.h"
#include "services/services.h"

namespace {

template <class To, class From>
void copy_row(To& to, const From& from) {
    // std::copy does not check the target's length, so a longer source row would write past its
    // end; unequal rows fail to compile instead.
    static_assert(std::tuple_size_v<To> == std::tuple_size_v<From>,
                  "a row of achievements changed its length");
    std::copy(from.begin(), from.end(), to.begin());
}

}  // namespace

// A 1080 x 1920 display gives 384 * 1920 / 1080, a view about 682.7 high. The width must not be
// zero.
eng::ViewRect view_for_display(double w, double h) { return {0, 0, view_w, view_w * h / w}; }

AndroidGameIds android_ids_from(const GameSettings& s) {
    AndroidGameIds ids;
    ids.classic_leaderboard = s.android_classic_leaderboard;
    ids.time_leaderboard = s.android_time_leaderboard;
    copy_row(ids.score, s.android_score_achievements);
    copy_row(ids.coin, s.android_coin_achievements);
    copy_row(ids.other, s.android_other_achievements);
    return ids;
}

void o_START_SETTINGS::on_create() {
    // The view was sized for the display at boot (GameOptions::view_h), before this room was
    // built, so that every room shows the same.
    runtime().goto_room(runtime().next_room_name());
    // Set before signing in, so the identifiers are in place when the services start work.
    services().android_ids = android_ids_from(process.settings);
    if (!services().signed_in()) services().sign_in();
    AN_start(services(), process.settings.analytics_tracking_id, process.settings.application_id);
    for (const GameMode mode : {GameMode::classic, GameMode::time})
        services().seed_board(mode, sv_topscore_get(mode));
}
