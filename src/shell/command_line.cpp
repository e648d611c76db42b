/*
 * Turns the arguments into a CommandLine in one pass, then checks the options against each other
 * once all are read. The first wrong argument ends the parse with error set and no CommandLine, so
 * a caller gets either a complete line or a reason. The other functions work on a finished
 * CommandLine: one asks of each output file whether it clashes with what the game keeps, the other
 * looks for screenshots the run stops short of. Their texts go back to the caller.
 */
#include "shell/command_line.h"

#include <cstdint>
#include <utility>

#include "common/calendar.h"
#include "common/version.h"
#include "core/layout.h"
#include "engine/numbers.h"
#include "shell/kept_files.h"

namespace {

template <class T>
bool parse_number(const std::string& text, T& out) {
    return eng::parse_number(text, out);
}

}  // namespace

// The bounds of --view-height are spelled out here and in its error message, while the parser
// compares with desktop_view_h and tallest_view_h: a change to either constant has to be carried
// into both texts.
const char* const command_line_usage = R"(Usage: vorlin [options]
  (no options)               play in a window: at first the largest 3:4 one, up to 600 x 800,
                             that fits the screen; resize it at will, the view keeps its shape
                             F11 or Alt+Enter: full screen and back
                             the window's place, size and full screen are kept in window.ini
                             in the save folder
  --headless                 no window, no sound device
  --no-draw                  with --headless: skip drawing (the run ends the same, sooner)
  --frames N                 stop after N frames (the room end and the save run as on quit)
  --save-dir DIR             where SAV.sav, analytics.log and shared pictures live
  --seed N                   fixed random seed
  --date YYYY-MM-DD          believe it is that day (UTC): the daily shaft, its best and its
                             ghost are that day's
  --input FILE               scripted input ("FRAME EVENT [ARGS]" per line)
  --record FILE              write this run's input in the same format
  --record-replay FILE       write the run of the play room the program ends in, from the
                             room's start, as a replay (.vorlin-replay)
  --verify FILE              play a replay headless without drawing and print one JSON line:
                             {"valid":true,...} and exit 0 when it ends on the score it
                             names, else {"valid":false,...} and exit 3 (also for a run in
                             which a development key acted, which is never a clean run)
  --replay FILE              watch a replay as it was played, in a game of its own that
                             keeps nothing (with --headless too, for tests); a tap plays it
                             at x2, then x4, then x1 again; the back key or the close
                             button ends it, and so does its end; then one JSON line says
                             the score it ended on
  --screenshot F:FILE        save frame F as a PNG of the view, 384 x 512 (repeatable)
  --view-height H            headless: lay the game out for a view 384 x H, as a phone's tall
                             screen does (512 to 1024; default 512)
  --dump-state FILE          at exit, write the game state as JSON (with --verify: the state
                             the replay's last frame left)
  --assets DIR               the asset folder (default: assets beside the program, or
                             share/vorlin/assets of its install)
  --dev                      turn the development keys on (off without it): R restart,
                             L reset the save with 1000 coins, Space debug flight (the
                             arrows steer it), Left/Right change the eye; a run in which
                             L, Space or the arrows acted sets no best, leaves no ghost
                             and is posted nowhere
  --help                     show this and stop
  --version                  show the version and stop

Keys:
  Esc, Backspace             pause a run, back from the shop or settings, home from the
                             pause screen; on the menu, Backspace quits and Esc quits
                             when pressed twice within 2 s
  P                          pause or resume a run
)";

std::string command_line_version() { return std::string("vorlin ") + GAME_VERSION; }

std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    // GameOptions starts out headless, which suits callers that boot a game directly; a command
    // line without --headless means a window, so the default is turned round before any option is
    // read.
    line.game.headless = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        const auto fail = [&](const std::string& what) -> std::optional<CommandLine> {
            error = what;
            return std::nullopt;
        };
        // The option's value, or none when the line ends or the value is empty.
        const auto value = [&]() -> std::optional<std::string> {
            // Whatever follows is taken as the value, even if it looks like an option: "--record
            // --dev" records to a file named --dev and leaves the development keys off. Moving i
            // on here keeps the loop from reading the value again as an option.
            if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
            return args[++i];
        };
        // Returns at once, so later arguments and the checks after the loop no longer count:
        // "--help --bogus" gives help, while "--bogus --help" fails on its first word.
        if (option == "--help" || option == "--version") {
            line.action = option == "--help" ? CommandLine::Action::help : CommandLine::Action::version;
            return line;
        } else if (option == "--headless") {
            line.game.headless = true;
        } else if (option == "--dev") {
            line.game.dev_keys = true;
        } else if (option == "--no-draw") {
            line.no_draw = true;
        } else if (option == "--frames") {
            const auto text = value();
            long frames = 0;
            // Zero is allowed and differs from no --frames at all, which leaves the run without a
            // limit.
            if (!text || !parse_number(*text, frames) || frames < 0)
                return fail("--frames needs a whole number >= 0");
            line.frames = frames;
        } else if (option == "--seed") {
            const auto text = value();
            std::uint64_t seed = 0;
            if (!text || !parse_number(*text, seed)) return fail("--seed needs a whole number >= 0");
            line.game.seed = seed;
        } else if (option == "--date") {
            const auto text = value();
            // A missing value and a day that parse_day refuses both end up as none, so one message
            // serves both.
            const auto day = text ? parse_day(*text) : std::nullopt;
            if (!day) return fail("--date needs a date YYYY-MM-DD, from 1970-01-01 to 9999-12-31");
            line.game.date = *day;
        } else if (option == "--view-height") {
            const auto text = value();
            double h = 0;
            // The range is tested as "not inside" rather than "below or above", because every
            // comparison with NaN is false: written this way, NaN is refused too.
            if (!text || !parse_number(*text, h) || !(h >= desktop_view_h && h <= tallest_view_h))
                return fail("--view-height needs a number from 512 to 1024");
            line.game.view_h = h;
        } else if (option == "--save-dir" || option == "--assets" || option == "--input" ||
                   option == "--record" || option == "--dump-state" || option == "--record-replay" ||
                   option == "--verify" || option == "--replay") {
            // These eight take any text that isn't empty, so they share one read of the value;
            // option equals just one of the names below, so one field is set. Given twice, the
            // later value replaces the earlier.
            const auto text = value();
            if (!text) return fail(option + " needs a value");
            if (option == "--save-dir") line.game.save_dir = *text;
            if (option == "--assets") line.game.asset_dir = *text;
            if (option == "--input") line.input = *text;
            if (option == "--record") line.record = *text;
            if (option == "--dump-state") line.dump = *text;
            if (option == "--record-replay") line.record_replay = *text;
            if (option == "--verify") line.verify = *text;
            if (option == "--replay") line.replay = *text;
        } else if (option == "--screenshot") {
            const auto text = value();
            // Only the first colon splits, so the file may hold colons itself: "20:C:/a.png" is
            // frame 20 and file "C:/a.png". A missing value becomes npos, which the test below
            // checks first, before text is dereferenced. "20:" is refused because nothing follows
            // the colon.
            const auto colon = text ? text->find(':') : std::string::npos;
            long frame = 0;
            if (colon == std::string::npos || !parse_number(text->substr(0, colon), frame) || frame < 0 ||
                colon + 1 == text->size())
                return fail("--screenshot needs FRAME:FILE");
            // The multimap keeps every entry, so repeating a frame adds another file instead of
            // replacing the first.
            line.screenshots.emplace(frame, text->substr(colon + 1));
        } else {
            return fail("unknown option \"" + option + "\"");
        }
    }
    // The window is the desktop's; only a headless run has no screen to fit.
    if (line.game.view_h != desktop_view_h && !line.game.headless) {
        // The test goes by the height, not by whether the option was given: "--view-height 512"
        // passes without --headless, as it asks for the default.
        error = "--view-height needs --headless";
        return std::nullopt;
    }
    // Checked only after the loop, so the order of options doesn't matter: "--no-draw --headless"
    // is as good as the reverse.
    if (line.no_draw && !line.game.headless) {
        error = "--no-draw needs --headless";
        return std::nullopt;
    }
    if (line.replay && (line.verify || line.record_replay || line.record)) {
        error = "--replay plays a replay of its own: it takes no --verify, --record or --record-replay";
        return std::nullopt;
    }
    if (line.no_draw && !line.screenshots.empty()) {
        error = "--no-draw draws nothing to take a --screenshot of";
        return std::nullopt;
    }
    return line;
}

// The order in which outputs are gathered decides which clash is reported when there are several:
// the state dump, the input record, the replay, then the screenshots by rising frame.
std::string refused_output(const CommandLine& line, const std::filesystem::path& save_dir) {
    std::vector<std::pair<const char*, std::filesystem::path>> outputs;
    if (line.dump) outputs.emplace_back("--dump-state", *line.dump);
    if (line.record) outputs.emplace_back("--record", *line.record);
    if (line.record_replay) outputs.emplace_back("--record-replay", *line.record_replay);
    for (const auto& [frame, file] : line.screenshots) outputs.emplace_back("--screenshot", file);
    // An empty answer from kept_file_clash lets the file through. The brackets in the return join
    // " " to why first, since two plain character pointers can't be added.
    for (const auto& [option, file] : outputs)
        if (const std::string why = kept_file_clash(file, save_dir); !why.empty())
            return option + (" " + why);
    return {};
}

std::vector<std::string> command_line_warnings(const CommandLine& line) {
    std::vector<std::string> warnings;
    // Without --frames the run has no known end, so no screenshot can be called too late.
    if (!line.frames) return warnings;
    for (const auto& [frame, file] : line.screenshots) {
        // Frames count from 0, so with "--frames 20" the last is 19: a screenshot of frame 19
        // passes and one of frame 20 is warned about.
        if (frame < *line.frames) continue;
        warnings.push_back("vorlin: --screenshot " + std::to_string(frame) + ":" + file.string() +
                           " will not be taken: the run stops after " + std::to_string(*line.frames) +
                           " frames");
    }
    return warnings;
}
