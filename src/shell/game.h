// The whole game in one object: boots the runtime with its rooms, runs one frame per tick.
// The desktop window, the headless runner and the tests all drive it the same way.
//
//   std::string error;
//   auto game = Game::boot({.headless = true, .save_dir = dir, .seed = 7}, error);
//   for (int f = 0; f < 60; ++f) game->tick(sample);     // step, draw, present
//   nlohmann::json state = game->state();
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/layout.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/draw.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "services/services.h"
#include "shell/replay_file.h"
#include "shell/run_recorder.h"
#include "shell/watch.h"

struct GameOptions {
    bool headless = true;
    std::filesystem::path save_dir;
    std::filesystem::path asset_dir;  // empty: the assets beside the program, or of its install
    std::optional<std::uint64_t> seed = std::nullopt;
    bool dev_keys = false;  // --dev
    // The day the game believes it is (--date, YYYYMMDD); none: the wall clock's.
    std::optional<std::uint32_t> date = std::nullopt;
    // The view's height for the display (the view is always 384 wide): the desktop window's,
    // unless a phone's screen is taller. Rooms are built with the runtime's view size, which
    // starts at this; a room keeps the view it was built with.
    double view_h = desktop_view_h;
    // A window the player may size, at this place; none: a fixed one of the layout's size.
    std::optional<eng::WindowPlace> window = std::nullopt;
    // Hands a kept best run's file, by its name and bytes, to the player (the browser saves it
    // as a download); none where the save folder is the player's own to open.
    std::function<void(const std::string& name, const std::string& bytes)> hand_over_file = nullptr;
};

class Game {
public:
    static std::unique_ptr<Game> boot(const GameOptions& options, std::string& error);
    ~Game();

    // One frame: the update phases with this input, then every draw pass. render false
    // discards pixels (headless frames that no screenshot wants).
    void tick(const eng::InputSample& input, bool render);
    // One frame's update phases alone: a headless run that skips drawing ends the same.
    void step(const eng::InputSample& input);
    bool quitting() const;
    // The app is going to the background between frames: a run pauses and the save is written.
    void interrupt();
    // Leaves the room as quitting does, so its end handlers write the save.
    void shutdown();

    // Plays a kept run in place of the player's input until it ends (shell/watch.h); the
    // room the player was in comes back as it was.
    void watch(const Replay& replay);
    bool watching() const { return watch_ != nullptr; }
    // Where the last watched run stood when its input ran out.
    std::optional<int> watched_score() const { return watched_score_; }

    long frame() const;
    // A development key acted in some run since the boot.
    bool dev_keys_acted() const;
    eng::Runtime& runtime() { return *runtime_; }
    eng::Draw& draw() { return *draw_; }
    Services& services() { return services_; }
    bool save_screenshot(const std::filesystem::path& file) const;
    nlohmann::json state() const;
    // The state as the dump writes it, indented by indent (-1: one line).
    std::string state_text(int indent) const;

private:
    Game() = default;
    // The rules say the room's run beat its mode's best: it is written once the frame is over,
    // when its length is known.
    void best_run_ended(const std::string& board);
    void write_best_run();
    struct BestRun {
        std::string board;
        Replay replay;
        long first_frame;  // as the recorder counts it
    };
    void end_watch();
    RunRecorder recorder_;
    std::optional<BestRun> best_run_;
    // The mode the room's run began in, as its room started, and its first frames under the
    // fade that led there, in which presses wait.
    GameMode began_in_ = GameMode::classic;
    long faded_in_ = 0;
    std::unique_ptr<Watch> watch_;
    long watch_began_ = 0;                    // the frame
    std::optional<std::string> watch_asked_;  // a board whose best run a button asked to watch
    std::optional<int> watched_score_;
    eng::Manifest manifest_;
    std::unique_ptr<eng::Draw> draw_;
    std::unique_ptr<eng::Audio> audio_;
    Services services_;
    std::unique_ptr<eng::Runtime> runtime_;
    bool shut_down_ = false;
};

std::filesystem::path default_asset_dir();
