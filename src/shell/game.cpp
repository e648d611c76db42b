#include "shell/game.h"

#include <SDL.h>

#include <cmath>
#include <random>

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
#include "play/colour_marks.h"
#include "play/run_state.h"
#include "services/json_text.h"
#include "shell/rooms.h"
#include "shell/state_dump.h"
#include "shell/world_runs.h"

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
    open_world_board(game->services_, process.settings, options.save_dir);
    game->runtime_->start(std::string(room_name(RoomRole::start)));
    return game;
}

Game::~Game() {
    // Instances outlive nothing of the process: drop them before the services they call.
    runtime_.reset();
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
    runtime_->step(input);
}

void Game::interrupt() {
    if (process.main) process.main->interrupted();
}

bool Game::quitting() const { return runtime_->quitting(); }

void Game::shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    runtime_->shutdown();
    if (services_.world) services_.world->finish();
}

long Game::frame() const { return runtime_->frame(); }

bool Game::dev_keys_acted() const { return process.dev_keys_acted; }

bool Game::save_screenshot(const std::filesystem::path& file) const { return draw_->save_png(file); }

nlohmann::json Game::state() const { return dump_state(*runtime_); }

std::string Game::state_text(int indent) const { return json_text(state(), indent); }
