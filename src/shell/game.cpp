#include "shell/game.h"

#include <SDL.h>

#include <cmath>
#include <iostream>
#include <random>
#include <utility>

#include "common/calendar.h"
#include "common/progress_problems.h"
#include "core/art.h"
#include "core/globals.h"
#include "core/layout.h"
#include "core/main_control.h"
#include "core/palette.h"
#include "core/process.h"
#include "core/room_table.h"
#include "core/sound.h"
#include "engine/read_file.h"
#include "play/best_runs.h"
#include "play/colour_marks.h"
#include "play/run_state.h"
#include "services/json_text.h"
#include "shell/best_replays.h"
#include "shell/replay_run.h"
#include "shell/rooms.h"
#include "shell/state_dump.h"
#include "shell/world_runs.h"

namespace {

// A pointer that only moved did nothing the fade held back.
bool pressed_before(const InputEvents& input, long frame) {
    for (auto it = input.begin(); it != input.end() && it->first < frame; ++it)
        for (const InputEvent& e : it->second)
            if (e.type != InputEvent::Type::move) return true;
    return false;
}

// The file as it was kept, byte for byte: what verifies here verifies anywhere.
std::function<void(const std::string&)> hand_over_best_run(const GameOptions& options) {
    if (!options.hand_over_file) return nullptr;
    return [dir = options.save_dir, hand_over = options.hand_over_file](const std::string& board) {
        const std::filesystem::path file = best_replay_file(dir, board);
        const eng::FileText read = eng::read_file(file, largest_replay_file);
        if (read.status == eng::FileStatus::read)
            hand_over(file.filename().string(), read.bytes);
        else
            std::cerr << "download: " << file.string() << ": " << read.why << "\n";
    };
}

}  // namespace

std::filesystem::path default_asset_dir() {
    char* base = SDL_GetBasePath();
    const std::filesystem::path program_dir = base ? base : "";
    SDL_free(base);
    const std::filesystem::path beside = program_dir / "assets";  // a build, or the browser's files
#ifdef VORLIN_INSTALLED_ASSETS
    // Installed, the assets live in the data folder, found from the program's own folder so
    // that the whole install may move.
    std::error_code ec;
    if (!program_dir.empty() && !std::filesystem::exists(beside / "manifest.txt", ec))
        return (program_dir / VORLIN_INSTALLED_ASSETS).lexically_normal();
#endif
    return beside;
}

std::unique_ptr<Game> Game::boot(const GameOptions& options, std::string& error) {
    std::unique_ptr<Game> game(new Game());
    progress_problems().clear();  // what an earlier game in this process found is not this one's
    const auto asset_dir = options.asset_dir.empty() ? default_asset_dir() : options.asset_dir;
    auto manifest = eng::load_manifest(asset_dir, error);
    if (!manifest) return nullptr;
    error = eng::missing_asset(asset_dir, *manifest);
    if (const std::string art = Art::missing_from(*manifest); error.empty() && !art.empty())
        error = (asset_dir / "manifest.txt").string() + " lacks " + art;
    if (!error.empty()) return nullptr;
    game->manifest_ = std::move(*manifest);

    if (options.headless) {
        game->draw_ = eng::Draw::create_software(static_cast<int>(view_w),
                                                 static_cast<int>(std::lround(options.view_h)));
        game->audio_ = eng::Audio::open_silent();
    } else {
        game->draw_ =
            eng::Draw::create_window("Vorlin",
                                     options.window.value_or(eng::WindowPlace{.w = window_w, .h = window_h}),
                                     options.window.has_value());
        game->audio_ = eng::Audio::open();
    }
    if (!game->draw_) {
        error = std::string("cannot open a drawing surface: ") + SDL_GetError();
        return nullptr;
    }
    // The view's shape from the first frame on, so that the pointer maps before anything is drawn.
    game->draw_->set_view({0, 0, view_w, options.view_h});
    game->draw_->set_band_colour(shaft_colour);
    game->draw_->load_assets(asset_dir, game->manifest_);
    game->audio_->load(game->manifest_, asset_dir);
    game->services_ = Services::desktop(options.save_dir);

    const std::uint64_t seed = options.seed.value_or(std::random_device{}());
    game->runtime_ = std::make_unique<eng::Runtime>(game_rooms(), game->manifest_,
                                                    eng::ViewSize{view_w, options.view_h}, seed);

    G = Globals{};
    reset_run_state(/*at_menu=*/true);
    sound_log_clear();
    process = {.rt = game->runtime_.get(),
               .audio = game->audio_.get(),
               .services = &game->services_,
               .art = Art::from(game->manifest_),
               .save_dir = options.save_dir,
               .draw = game->draw_.get(),
               .settings = load_settings(asset_dir),
               .colour_marks = load_colour_marks(options.save_dir),
               .dev_keys = options.dev_keys};
    if (options.date) {
        // Noon of that day: a clock stopped there stays on it.
        const std::time_t noon = days_since_epoch(*options.date) * seconds_per_day + seconds_per_day / 2;
        process.now = [noon] { return noon; };
    }
    set_best_run_shelf({.keep = [g = game.get()](const std::string& board) { g->best_run_ended(board); },
                        .has =
                            [dir = options.save_dir](const std::string& board) {
                                std::string error;
                                return watchable_best_replay(dir, board, error).has_value();
                            },
                        .watch = [g = game.get()](const std::string& board) { g->watch_asked_ = board; },
                        .download = hand_over_best_run(options)});
    open_world_board(game->services_, process.settings, options.save_dir);
    game->runtime_->start(std::string(room_name(RoomRole::start)));
    return game;
}

Game::~Game() {
    // Instances outlive nothing of the process: drop them before the services they call.
    watch_.reset();
    runtime_.reset();
    set_best_run_shelf({});
    G = Globals{};
    reset_run_state(/*at_menu=*/true);
    process = {};
}

void Game::tick(const eng::InputSample& input, bool render) {
    step(input);
    runtime_->draw(*draw_, render);
}

void Game::step(const eng::InputSample& input) {
    if (services_.world) services_.world->pump();
    if (watch_) {
        if (watch_->tick(input)) return;
        end_watch();
        // Going to the background ends the watch, and then reaches the player's room as ever.
        if (!input.interrupted) return;
    }
    const long room_frame = runtime_->frame() - runtime_->room().first_frame();
    if (room_frame == 0 && process.main) {
        began_in_ = process.main->GAME_MODE;
        faded_in_ = 0;
    }
    if (room_frame == faded_in_ && room_fading()) ++faded_in_;
    recorder_.record(runtime_->frame(), runtime_->room().first_frame(), input);
    runtime_->step(input);
    write_best_run();
    if (const auto board = std::exchange(watch_asked_, std::nullopt)) {
        std::string error;
        if (const auto replay = watchable_best_replay(process.save_dir, *board, error))
            watch(*replay);
        else
            std::cerr << "watch: " << error << "\n";
    }
}

void Game::watch(const Replay& replay) {
    if (watch_ || !process.main) return;
    watched_score_.reset();
    watch_began_ = runtime_->frame();
    watch_ = std::make_unique<Watch>(replay);
}

void Game::end_watch() {
    if (!watch_) return;
    watch_->end();
    watched_score_ = watch_->score_at_end();
    watch_.reset();
    recorder_.stood_still(runtime_->frame() - watch_began_);
}

void Game::best_run_ended(const std::string& board) {
    const auto input = recorder_.whole();
    if (!input) return;
    std::string error;
    auto replay = replay_of_run(*this, *input, error);
    // A replay opens a menu in its run's mode, at once, as a session's first menu opens: a run
    // begun at a menu that opened in the other mode (the player switched there), or one that
    // came in under a fade with the player already pressing, cannot be started again from the
    // replay alone.
    if (!replay || (replay->from_menu && (began_in_ != replay->mode || pressed_before(*input, faded_in_))))
        return;
    replay->dev_run = false;  // the rules keep no run a development key acted in
    best_run_ = BestRun{board, std::move(*replay), recorder_.start()};
}

void Game::write_best_run() {
    if (!best_run_) return;
    best_run_->replay.frames = runtime_->frame() - best_run_->first_frame;
    keep_best_replay(process.save_dir, best_run_->board, best_run_->replay);
    post_best_run(services_, best_run_->replay);
    best_run_.reset();
}

void Game::interrupt() {
    end_watch();
    // Handled between frames, where no replay can put it.
    recorder_.spoil();
    if (process.main) process.main->interrupted();
}

bool Game::quitting() const { return runtime_->quitting(); }

void Game::shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    end_watch();
    runtime_->shutdown();
    write_best_run();
    if (services_.world) services_.world->finish();
}

long Game::frame() const { return runtime_->frame(); }

bool Game::dev_keys_acted() const { return process.dev_keys_acted; }

bool Game::save_screenshot(const std::filesystem::path& file) const { return draw_->save_png(file); }

nlohmann::json Game::state() const { return dump_state(*runtime_); }

std::string Game::state_text(int indent) const { return json_text(state(), indent); }
