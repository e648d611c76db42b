/*
 * Makes a Replay from the run a game is in, and checks one by playing it again. check_replay boots
 * a game in the replay's view, brings it to the run's first room with the recorded seed, feeds it
 * the recorded input frame by frame and compares the score it ends on. G, process and the run
 * controller are reached outside the Game object, so they are touched after boot, and the score is
 * read before shutdown.
 */
#include "shell/replay_run.h"

#include <nlohmann/json.hpp>

#include "common/calendar.h"
#include "common/version.h"
#include "core/globals.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/room_table.h"
#include "play/colours.h"
#include "play/control.h"

namespace {

// Long enough for the start room and a room change; a game that takes longer is not the one
// that recorded the replay.
constexpr long frames_to_enter = 600;

RoomRole role_now(Game& game) { return room_traits(game.runtime().room()).role; }

// The role is tested before each step, so a game already in the room is not stepped; after 600
// steps the last test decides.
bool step_until(Game& game, RoomRole role) {
    eng::InputSample idle;
    for (long f = 0; f < frames_to_enter && role_now(game) != role; ++f) {
        game.step(idle);
        idle.next_frame();
    }
    return role_now(game) == role;
}

ReplayCheck refused(const std::string& why) {
    return {false, nlohmann::ordered_json{{"valid", false}, {"error", why}}.dump(), {}};
}

std::string mode_word(GameMode mode) {
    if (mode == GameMode::daily) return "daily";
    return mode == GameMode::time ? "time" : "classic";
}

}  // namespace

// The input has to count from the room's first frame, as frames does; InputRecorder::since can
// renumber it so. build is not named below, so it takes its default, this_build().
std::optional<Replay> replay_of_run(Game& game, const InputEvents& input_from_room_start,
                                    std::string& error) {
    const eng::Room& room = game.runtime().room();
    const RoomRole role = room_traits(room).role;
    const o_control* control = run_controller();
    if (!control || (role != RoomRole::menu && role != RoomRole::classic && role != RoomRole::time &&
                     role != RoomRole::daily)) {
        error = "the game ends in " + room.name() + ", which holds no run to replay";
        return std::nullopt;
    }
    return Replay{.game_version = GAME_VERSION,
                  .mode = control->MODE_TYPE,
                  .day = control->DAY,
                  .room_seed = room.seed(),
                  .frames = game.frame() - room.first_frame(),
                  .score = control->SCORE,
                  .dev_run = game.dev_keys_acted(),
                  .from_menu = role == RoomRole::menu,
                  .view_h = room.view.h,
                  .input = input_from_room_start};
}

ReplayCheck check_replay(const Replay& replay, const GameOptions& options) {
    if (replay.game_version != GAME_VERSION)
        return refused("recorded by version " + replay.game_version + ", this is " + GAME_VERSION);
    std::string error;
    GameOptions in_its_view = options;
    in_its_view.view_h = replay.view_h;
    auto game = Game::boot(in_its_view, error);
    if (!game) return refused(error);
    eng::Runtime& rt = game->runtime();
    // A player past the tutorial: the runs a replay keeps are not lessons.
    G.TUTORIAL = -1;
    const bool daily = replay.mode == GameMode::daily;
    // A daily run is played on its day's shaft and no other: any other seed is forged.
    if (daily && (!valid_day(replay.day) || replay.room_seed != daily_seed(replay.day)))
        return refused("its room seed is not the daily shaft of its day");
    const RoomRole role = daily                           ? RoomRole::daily
                          : replay.mode == GameMode::time ? RoomRole::time
                                                          : RoomRole::classic;
    if (daily) {
        if (!step_until(*game, RoomRole::menu)) return refused("the menu never opened");
        start_daily_run(replay.day);
        if (!step_until(*game, role)) return refused("the run's room never opened");
    } else if (replay.from_menu) {
        // Here the menu is the run's own room, so mode and seed are set before it opens.
        process.main->GAME_MODE = replay.mode;
        rt.seed_next_room(replay.room_seed);
        if (!step_until(*game, RoomRole::menu)) return refused("the menu never opened");
    } else {
        if (!step_until(*game, RoomRole::menu)) return refused("the menu never opened");
        if (run_controller()->MODE_TYPE != replay.mode) mode_game_change();
        // The seed is handed over once the menu is open, or the menu would be the next room and
        // take it; restart_room then leads to the run's room.
        rt.seed_next_room(replay.room_seed);
        restart_room();
        if (!step_until(*game, role)) return refused("the run's room never opened");
    }
    const InputScript script(replay.input);
    eng::InputSample sample;
    // Frame 0 of the input is the first step after the room is reached. One sample is kept
    // throughout, so that a button held in one frame can last into the next. A game that quits
    // early is judged on its score at that point.
    for (long f = 0; f < replay.frames && !game->quitting(); ++f) {
        script.apply(f, sample);
        game->step(sample);
        sample.next_frame();
    }
    // Read before shutdown; without a controller the score counts as 0.
    const o_control* control = run_controller();
    const int score = control ? control->SCORE : 0;
    nlohmann::json end_state = game->state();
    game->shutdown();
    // A run with development keys is never valid, even when its score agrees.
    nlohmann::ordered_json line = {{"valid", score == replay.score && !replay.dev_run},
                                   {"mode", mode_word(replay.mode)},
                                   {"build", replay.build},
                                   {"score", score},
                                   {"frames", replay.frames}};
    if (replay.dev_run) line["dev_run"] = true;
    if (score != replay.score)
        line["error"] = "it ends on " + std::to_string(score) + ", not on the " +
                        std::to_string(replay.score) + " it names";
    return {line["valid"].get<bool>(), line.dump(), std::move(end_state)};
}
