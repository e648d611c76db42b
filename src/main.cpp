// The command line: play in a window, or run headless for tests, replays and benchmarks.
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/sdl_input.h"
#include "shell/game.h"
#include "shell/input_script.h"
#include "shell/keys.h"

namespace {

constexpr const char* usage = R"(Usage: vorlin [options]
  (no options)               play in a 600 x 800 window
  --headless                 no window, no sound device
  --frames N                 stop after N frames (the room end and the save run as on quit)
  --save-dir DIR             where SAV.sav, analytics.log and shared pictures live
  --seed N                   fixed random seed
  --input FILE               scripted input ("FRAME EVENT [ARGS]" per line)
  --record FILE              write this run's input in the same format
  --screenshot F:FILE        save frame F as a PNG (repeatable)
  --dump-state FILE          at exit, write the game state as JSON
  --assets DIR               the asset folder (default: assets beside the program)
  --help, --version
)";

constexpr double frame_ms = 1000.0 / 60.0;

struct Options {
    GameOptions game;
    std::optional<long> frames;
    std::optional<std::string> input, record, dump;
    std::map<long, std::string> screenshots;
};

template <class T>
bool parse_number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Returns an exit code when the program should stop right away.
std::optional<int> parse(int argc, char** argv, Options& o) {
    std::vector<std::string> args(argv + 1, argv + argc);
    o.game.headless = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto fail = [&](const std::string& why) {
            std::cerr << "vorlin: " << why << "\n" << usage;
            return 2;
        };
        if (a == "--help") {
            std::cout << usage;
            return 0;
        } else if (a == "--version") {
            std::cout << "vorlin 1.0.0\n";
            return 0;
        } else if (a == "--headless") {
            o.game.headless = true;
        } else if (a == "--frames" || a == "--seed") {
            auto v = value();
            if (a == "--frames") {
                long n = 0;
                if (!v || !parse_number(*v, n) || n < 0) return fail("--frames needs a whole number >= 0");
                o.frames = n;
            } else {
                std::uint64_t n = 0;
                if (!v || !parse_number(*v, n)) return fail("--seed needs a whole number >= 0");
                o.game.seed = n;
            }
        } else if (a == "--save-dir" || a == "--input" || a == "--record" || a == "--dump-state" ||
                   a == "--assets") {
            auto v = value();
            if (!v) return fail(a + " needs a value");
            if (a == "--save-dir") o.game.save_dir = *v;
            if (a == "--input") o.input = *v;
            if (a == "--record") o.record = *v;
            if (a == "--dump-state") o.dump = *v;
            if (a == "--assets") o.game.asset_dir = *v;
        } else if (a == "--screenshot") {
            auto v = value();
            const auto colon = v ? v->find(':') : std::string::npos;
            long f = 0;
            if (colon == std::string::npos || !parse_number(v->substr(0, colon), f) || f < 0 ||
                colon + 1 == v->size())
                return fail("--screenshot needs FRAME:FILE");
            o.screenshots[f] = v->substr(colon + 1);
        } else {
            return fail("unknown option " + a);
        }
    }
    return std::nullopt;
}

std::filesystem::path default_save_dir() {
    char* pref = SDL_GetPrefPath("vorlin", "vorlin");
    std::filesystem::path dir = pref ? pref : ".";
    SDL_free(pref);
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (auto code = parse(argc, argv, o)) return *code;

    std::string error;
    std::optional<InputScript> script;
    if (o.input) {
        script = InputScript::load(*o.input, error);
        if (!script) {
            std::cerr << "vorlin: " << error << "\n";
            return 2;
        }
    }
    if (o.game.headless) {
        // Headless runs never touch a display or a sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (o.game.save_dir.empty()) o.game.save_dir = default_save_dir();
    std::error_code ec;
    std::filesystem::create_directories(o.game.save_dir, ec);
    std::uint64_t recorded_seed = 0;
    if (o.record && !o.game.seed) {
        // A recording replays only with its seed, so one is always chosen and written down.
        recorded_seed = std::random_device{}();
        o.game.seed = recorded_seed;
    }
    if (o.game.seed) recorded_seed = *o.game.seed;

    auto game = Game::boot(o.game, error);
    if (!game) {
        std::cerr << "vorlin: " << error << "\n";
        return 1;
    }

    eng::SdlInput sdl_input(desktop_keys());
    InputRecorder recorder;
    eng::InputSample sample;
    double next_tick = SDL_GetTicks64();
    while (!game->quitting() && !sdl_input.quit_requested()) {
        const long f = game->frame();
        if (o.frames && f >= *o.frames) break;
        const eng::InputSample before = sample;
        if (!o.game.headless) sdl_input.poll(sample, 600, 800, 384, 512);
        if (script) script->apply(f, sample);
        if (o.record) recorder.record(f, before, sample);
        const auto shot = o.screenshots.find(f);
        game->tick(sample, !o.game.headless || shot != o.screenshots.end());
        if (shot != o.screenshots.end() && !game->save_screenshot(shot->second))
            std::cerr << "vorlin: could not save " << shot->second << "\n";
        sample.next_frame();
        if (!o.game.headless) {
            // The loop owns all waiting; the game itself never sleeps.
            next_tick += frame_ms;
            const double now = SDL_GetTicks64();
            if (next_tick > now) SDL_Delay(static_cast<Uint32>(next_tick - now));
            else if (now - next_tick > 250) next_tick = now;  // after a stall, do not race to catch up
        }
    }
    game->shutdown();
    if (o.record &&
        !recorder.save(*o.record, "# vorlin input, replay with --seed " + std::to_string(recorded_seed) + "\n"))
        std::cerr << "vorlin: could not write " << *o.record << "\n";
    if (o.dump) {
        std::ofstream out(*o.dump);
        out << game->state().dump(2) << "\n";
        if (!out) std::cerr << "vorlin: could not write " << *o.dump << "\n";
    }
    return 0;
}
