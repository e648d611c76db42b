/*
 * Decides which board a replay belongs on, taking the checks in order and giving the reason for
 * the first that fails.
 */
#include "board/run_rules.h"

#include "board/days.h"
#include "common/version.h"

std::optional<BoardKey> board_of_run(const Replay& replay, const RunLimits& limits, std::string& why) {
    const auto refuse = [&](std::string reason) {
        why = std::move(reason);
        return std::nullopt;
    };
    if (replay.game_version != GAME_VERSION)
        return refuse("made by build " + replay.game_version + ", not this board's " + GAME_VERSION);
    if (replay.dev_run) return refuse("a development key acted in this run");
    if (replay.frames <= 0) return refuse("an empty run");
    if (replay.frames > limits.longest_frames) return refuse("longer than the board takes");
    if (replay.mode != GameMode::daily) {
        if (replay.day != 0) return refuse("a day on a run of the endless shaft");
        // Any mode but time lands on classic here, daily runs having skipped this branch.
        return BoardKey{replay.mode == GameMode::time ? BoardKind::time : BoardKind::classic, 0};
    }
    // On 20260101 both 20260101 and 20251231 pass; a day ahead of limits.today is refused like an
    // old one.
    if (replay.day != limits.today && replay.day != day_before(limits.today))
        return refuse("a daily run of " + day_text(replay.day) + ": only today's and yesterday's count");
    return BoardKey{BoardKind::daily, replay.day};
}
