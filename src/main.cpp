// The command line: play in a window, or run headless for tests, replays and benchmarks.
#include <SDL.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/room_table.h"
#include "engine/folder_lock.h"
#include "engine/frame_pacer.h"
#include "engine/quit_signals.h"
#include "engine/runtime.h"
#include "engine/sdl_input.h"
#include "engine/whole_file.h"
#include "shell/best_replays.h"
#include "shell/command_line.h"
#include "shell/game.h"
#include "shell/input_script.h"
#include "shell/kept_files.h"
#include "shell/replay_file.h"
#include "shell/replay_run.h"
#include "shell/save_folder.h"
#include "shell/window_settings.h"

namespace {

constexpr int exit_failed = 1;        // the run could not start, or something it was to write is missing
constexpr int exit_bad_usage = 2;     // the command line or the input script is malformed
constexpr int exit_not_verified = 3;  // --verify: the replay is malformed or does not match

// Says why the game cannot start: on standard error, and in a message box where a window was
// to open, since a player who starts the game from the desktop's menu sees no terminal.
int cannot_start(const std::string& why, bool window) {
    std::cerr << "vorlin: " << why << "\n";
    if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vorlin", why.c_str(), nullptr);
    return exit_failed;
}

// A folder of the program's own, for a game that must keep nothing of the player's.
std::optional<std::filesystem::path> own_folder(const char* name, std::string& error) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) return pattern;
    error = std::strerror(errno);
    return std::nullopt;
}

// Plays a replay in a game of its own, with a save folder of its own that goes with it, so
// that nothing of the player's progress is read or written; with a dump file, the state the
// replay's last frame left is written there, for comparing with the game that recorded it.
int verify(const std::filesystem::path& file, const std::filesystem::path& asset_dir,
           const std::optional<std::filesystem::path>& dump) {
    std::string error;
    const auto replay = load_replay(file, error);
    if (!replay) {
        std::cout << nlohmann::ordered_json{{"valid", false}, {"error", error}}.dump() << "\n";
        return exit_not_verified;
    }
    const auto folder = own_folder("vorlin-verify", error);
    if (!folder) return cannot_start("no folder for the replay's game: " + error, false);
    const std::string pattern = folder->string();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const ReplayCheck check =
        check_replay(*replay, {.headless = true, .save_dir = pattern, .asset_dir = asset_dir, .seed = 1});
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    std::cout << check.line << "\n";
    if (dump && !check.end_state.is_null()) {
        std::ofstream out(*dump);
        out << check.end_state.dump(2) << "\n";
        out.close();
        if (!out) return cannot_start("could not write the state dump \"" + dump->string() + "\"", false);
    }
    return check.valid ? 0 : exit_not_verified;
}

// A game boots through its start room: the watch begins once the menu has opened, as a
// replay's check does.
void reach_menu(Game& game) {
    constexpr long frames_to_menu = 600;
    eng::InputSample idle;
    for (long f = 0; f < frames_to_menu && room_traits(game.runtime().room()).role != RoomRole::menu; ++f) {
        game.step(idle);
        idle.next_frame();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, so that even the first line on a closed standard error ends nothing, and
    // before the boot, so that SDL, which only takes signals nobody handles, leaves these to
    // us: a quit asked for at any moment of the run saves as any quit.
    eng::watch_quit_signals();
    std::string error;
    const auto parsed = parse_command_line(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::cerr << "vorlin: " << error << "\n" << command_line_usage;
        return exit_bad_usage;
    }
    CommandLine o = *parsed;
    if (o.action == CommandLine::Action::help) {
        std::cout << command_line_usage;
        return 0;
    }
    if (o.action == CommandLine::Action::version) {
        std::cout << command_line_version() << "\n";
        return 0;
    }
    for (const std::string& warning : command_line_warnings(o)) std::cerr << warning << "\n";
    if (o.verify) return verify(*o.verify, o.game.asset_dir, o.dump);
    std::optional<Replay> watched;
    std::optional<std::filesystem::path> watch_folder;
    if (o.replay) {
        watched = load_replay(*o.replay, error);
        if (watched) error = unwatchable(*watched);
        if (!watched || !error.empty()) {
            std::cerr << "vorlin: " << error << "\n";
            return exit_bad_usage;
        }
        // Watching keeps nothing, and reads nothing of the player's either.
        watch_folder = own_folder("vorlin-replay", error);
        if (!watch_folder) return cannot_start("no folder for the replay's game: " + error, !o.game.headless);
        o.game.save_dir = *watch_folder;
    }
    if (o.game.save_dir.empty()) {
        const auto dir = default_save_folder(error);
        if (!dir) return cannot_start(error, !o.game.headless);
        o.game.save_dir = *dir;
    }
    if (const std::string why = refused_output(o, o.game.save_dir); !why.empty()) {
        std::cerr << "vorlin: " << why << "\n";
        return exit_bad_usage;
    }

    std::optional<InputScript> script;
    if (o.input) {
        script = InputScript::load(*o.input, error);
        if (!script) {
            std::cerr << "vorlin: " << error << "\n";
            return exit_bad_usage;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(o.game.save_dir, ec);
    // Two copies on one folder would each write their own progress over the other's. The
    // lock lives as long as the process, and the system lets go of it however the process ends.
    eng::FolderLock save_folder;
    if (save_folder.take(save_folder_lock(o.game.save_dir)) == eng::FolderLock::Outcome::held_elsewhere)
        return cannot_start("the game is already running on the save folder " + o.game.save_dir.string() +
                                "; close it first",
                            !o.game.headless);
    eng::remove_stale_temporaries(o.game.save_dir);
    // Opened before the run, so that a dump that cannot be written stops nothing half-way.
    std::ofstream dump;
    if (o.dump) {
        dump.open(*o.dump);
        if (!dump) {
            std::cerr << "vorlin: cannot write the state dump \"" << o.dump->string()
                      << "\": " << std::strerror(errno) << "\n";
            return exit_failed;
        }
    }
    if (o.game.headless) {
        // Headless runs never touch a display or a sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    std::uint64_t recorded_seed = 0;
    if (o.record && !o.game.seed) {
        // A recording replays only with its seed, so one is always chosen and written down.
        recorded_seed = std::random_device{}();
        o.game.seed = recorded_seed;
    }
    if (o.game.seed) recorded_seed = *o.game.seed;

    if (!o.game.headless) {
        // Up before the window, to learn the screens it may open on.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return cannot_start(std::string("no display: ") + SDL_GetError(), true);
        o.game.window = opening_window_place(o.game.save_dir);
    }
    auto game = Game::boot(o.game, error);
    if (!game) return cannot_start(error, !o.game.headless);
    std::optional<WindowKeeper> window;
    if (!o.game.headless) window.emplace(o.game.save_dir, game->draw(), *o.game.window);
    if (watched) {
        reach_menu(*game);
        game->watch(*watched);
    }

    int exit_code = 0;
    eng::SdlInput sdl_input(desktop_keys());
    sdl_input.answer_background_at_once([&] { game->interrupt(); });
    InputRecorder recorder;
    eng::InputSample sample;
    const double counts_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds_now = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / counts_per_second;
    };
    eng::FramePacer pacer(eng::frames_per_second, seconds_now());
    while (!game->quitting() && !sdl_input.quit_requested() && !eng::quit_signalled()) {
        const long f = game->frame();
        if (o.frames && f >= *o.frames) break;
        if (watched && !game->watching()) break;
        const eng::InputSample before = sample;
        if (window) {
            sdl_input.poll(sample, game->draw().screen_map());
            if (sdl_input.take_full_screen_toggle()) game->draw().toggle_full_screen();
            window->watch(game->draw(), f);
        }
        if (script) script->apply(f, sample);
        if (o.record || o.record_replay) recorder.record(f, before, sample);
        const auto [first_shot, end_of_shots] = o.screenshots.equal_range(f);
        if (o.no_draw)
            game->step(sample);
        else
            game->tick(sample, !o.game.headless || first_shot != end_of_shots);
        for (auto shot = first_shot; shot != end_of_shots; ++shot) {
            if (game->save_screenshot(shot->second)) continue;
            std::cerr << "vorlin: could not save " << shot->second.string() << "\n";
            exit_code = exit_failed;
        }
        sample.next_frame();
        if (!o.game.headless) {
            // The loop owns all waiting; the game itself never sleeps. Sleeping to the nearest
            // millisecond starts a frame at most half of one off the grid, never drifting.
            const double wait = pacer.after_frame(seconds_now());
            if (wait > 0) SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000)));
        }
    }
    if (o.record_replay) {
        // Taken before the room's end handlers run, while the run's controller is there.
        const auto replay = replay_of_run(*game, recorder.since(game->runtime().room().first_frame()), error);
        const std::string why = replay ? save_replay(*o.record_replay, *replay) : error;
        if (!why.empty()) {
            std::cerr << "vorlin: no replay written to " << o.record_replay->string() << ": " << why << "\n";
            exit_code = exit_failed;
        }
    }
    game->shutdown();
    if (window) window->write_now(game->draw());
    // A replay plays the development keys only with --dev, and a run they acted in is known
    // as one from the file alone.
    const std::string header = "# vorlin input, replay with --seed " + std::to_string(recorded_seed) +
                               (o.game.dev_keys ? " --dev" : "") + "\n" +
                               (game->dev_keys_acted() ? "# dev run: a development key acted\n" : "");
    if (o.record && !recorder.save(*o.record, header)) {
        std::cerr << "vorlin: could not write " << o.record->string() << "\n";
        exit_code = exit_failed;
    }
    if (o.dump) {
        dump << game->state_text(2) << "\n";
        dump.close();
        if (!dump) {
            std::cerr << "vorlin: could not write the state dump \"" << o.dump->string() << "\"\n";
            exit_code = exit_failed;
        }
    }
    if (watched) {
        const std::optional<int> score = game->watched_score();
        nlohmann::ordered_json line = {{"score", score ? nlohmann::json(*score) : nlohmann::json()},
                                       {"named", watched->score}};
        if (!score) line["ended"] = "before its input ran out";
        std::cout << line.dump() << "\n";
        game.reset();
        std::filesystem::remove_all(*watch_folder, ec);
    }
    return exit_code;
}
