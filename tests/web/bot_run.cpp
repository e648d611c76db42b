/*
 * Plays one run with an automatic climber and returns it as replay bytes with the game's final
 * state, or an error text if some stage fails. BotGame stands between player and game: its input
 * calls each end in frame(), which records the sample and then steps the game. The run goes from
 * boot to the menu, into the mode's room, then through a loop of firing and cutting ropes until
 * the run ends or its time is up.
 */
#include "bot_run.h"

#include <memory>
#include <string>

#include "../play/climbing_player.h"
#include "core/globals.h"
#include "core/main_control.h"
#include "core/room_table.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "shell/game.h"
#include "shell/input_script.h"
#include "shell/replay_run.h"

namespace {

// 7200 frames, at 60 a second.
constexpr long longest_run = 60L * 120;  // two minutes of a run that does not end sooner
constexpr double near_anchor = 50;       // room pixels
constexpr int menu_frames = 600, transition_frames = 120, settle_frames = 60;

// The game as the climbing player drives it, each frame's input recorded as --record-replay does.
class BotGame {
public:
    explicit BotGame(std::unique_ptr<Game> game) : game_(std::move(game)) {}

    // The input is recorded before the step, under the frame number it acts on. before_ then takes
    // this sample, moved on by next_frame, to accompany the next record.
    void frame() {
        recorder_.record(game_->frame(), before_, sample_);
        before_ = sample_;
        before_.next_frame();
        game_->step(sample_);
        sample_.next_frame();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    template <class P>
    bool run_until(P pred, int limit) {
        for (int i = 0; i < limit && !pred(); ++i) frame();
        return pred();
    }
    void press(double x, double y) {
        sample_.x = x, sample_.y = y, sample_.pressed = sample_.held = true;
        frame();
    }
    void move(double x, double y) {
        sample_.x = x, sample_.y = y;
        frame();
    }
    void release(double x, double y) {
        sample_.x = x, sample_.y = y, sample_.released = true, sample_.held = false;
        frame();
    }
    double view_x(double room_x) { return room_x - room().view.x; }
    double view_y(double room_y) { return room_y - room().view.y; }
    eng::Room& room() { return game_->runtime().room(); }
    Game& game() { return *game_; }
    // Recording starts at boot; this leaves out the menu and whatever else came before the current
    // room.
    InputEvents input_from_room_start() const {
        return recorder_.since(game_->runtime().room().first_frame());
    }

private:
    std::unique_ptr<Game> game_;
    InputRecorder recorder_;
    eng::InputSample sample_, before_;
};

bool near_an_anchor(BotGame& g, eng::Vec2 hero) {
    bool near = false;
    g.room().each<o_hook>([&](o_hook& hook) {
        const eng::Vec2 a = hook.anchor_point();
        // Only welded hooks count, and the limit is exclusive: a hero at (100, 100) is 50 from an
        // anchor at (130, 140), so not near.
        if (hook.welded() && eng::point_distance(hero.x, hero.y, a.x, a.y) < near_anchor) near = true;
    });
    return near;
}

// A filled error marks a refusal; a finished run leaves it empty.
BotRun refused(const std::string& why) { return {.error = why, .replay = "", .state = {}}; }

RoomRole role_now(BotGame& g) { return room_traits(g.room()).role; }

}  // namespace

// Even seeds climb Classic, odd ones Time, from the mode's room as a player past the tutorial.
BotRun bot_run(std::uint64_t seed, const std::filesystem::path& asset_dir,
               const std::filesystem::path& save_dir) {
    std::filesystem::create_directories(save_dir);
    std::string error;
    auto game =
        Game::boot({.headless = true, .save_dir = save_dir, .asset_dir = asset_dir, .seed = seed}, error);
    if (!game) return refused(error);
    BotGame g(std::move(game));
    if (!g.run_until([&] { return role_now(g) == RoomRole::menu; }, menu_frames))
        return refused("the menu never opened");
    // Tutorial and mode are set before restart_room, so the room it opens already follows them.
    G.TUTORIAL = -1;
    const bool time = seed % 2 == 1;
    if (time) mode_game_change();
    restart_room();
    const RoomRole role = time ? RoomRole::time : RoomRole::classic;
    if (!g.run_until([&] { return role_now(g) == role && !room_fading(); }, transition_frames))
        return refused("the run's room never opened");

    g.run(settle_frames);
    ClimbingPlayer player{g};
    const o_control* control = run_controller();
    // Counted from here, so menu and settling time take nothing from the run: starting at frame
    // 300, it stops at about 7500.
    const long until = g.game().frame() + longest_run;
    while (g.game().frame() < until && control->ending == RunEnding::playing) {
        // With no target or no rope to spare, nothing is fired this turn.
        if (auto t = player.target(); t && lines_number() < rope_limit() && player.fire_at(*t)) g.run(20);
        // A rope that has pulled the hero up to its block goes too, before the block smashes it.
        player.cut_ropes(!near_an_anchor(g, player.hero_at()));
        // Runs on every turn, so the frame count advances and the loop ends even if nothing is
        // ever fired.
        g.run(15);
    }
    const auto replay = replay_of_run(g.game(), g.input_from_room_start(), error);
    if (!replay) return refused(error);
    // The state is read before shutdown, while the game is still running.
    BotRun answer{.error = "", .replay = replay_bytes(*replay), .state = g.game().state()};
    g.game().shutdown();
    return answer;
}
