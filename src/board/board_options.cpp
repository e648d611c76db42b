/*
 * Turns the board server's argument list into a BoardOptions that starts from the struct's
 * defaults. A table pairs each option that takes a value with a function that checks the value and
 * stores it, and one loop walks the arguments and looks each up there. The first bad argument ends
 * the parse with a message in error, and the half-filled options are dropped.
 */
#include "board/board_options.h"

#include <charconv>
#include <functional>
#include <map>

#include "board/days.h"

const char* const board_usage =
    "usage: vorlin-board [options]\n"
    "  --listen ADDRESS       the address to listen on (default 127.0.0.1)\n"
    "  --port N               the port (default 8380; 0 for any free one, printed)\n"
    "  --db sqlite:PATH       the boards in one SQLite file (default sqlite:vorlin-board.db)\n"
    "  --db postgresql://...  the boards in PostgreSQL, shared by several servers\n"
    "  --game PATH            the game that plays the runs (default: vorlin beside this program)\n"
    "  --date YYYY-MM-DD      take this day as today (UTC by default)\n"
    "  --max-body BYTES       the largest replay taken (default 262144)\n"
    "  --max-frames N         the longest run taken, in frames (default 108000: 30 minutes)\n"
    "  --verify-seconds S     the longest one run may take to play (default 10)\n"
    "  --workers N            runs played at once (default 2)\n"
    "  --queue N              runs waiting for a turn before the server answers 503 (default 16)\n"
    "  --rate N               requests a minute from one address (default 120)\n"
    "  --read-timeout S       how long a client may be silent mid-request (default 5)\n"
    "  --max-headers N        the most headers one request may have (default 64)\n"
    "  --cors-origin ORIGIN   a web page's origin that may call the board (repeatable)\n"
    "  --help                 this text\n";

namespace {

// The whole text must be one number within least and most. For the port, "80x" fails because
// from_chars stops before the x, and "70000" fails against 65535. On failure out keeps its old
// value.
template <typename Number>
bool parse_number(const std::string& text, Number least, Number most, Number& out) {
    Number n{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < least || n > most) return false;
    out = n;
    return true;
}

}  // namespace

std::optional<BoardOptions> parse_board_options(const std::vector<std::string>& args, std::string& error) {
    BoardOptions o;
    // Builds a table entry for a numeric field. The bounds must have exactly the field's type,
    // since parse_number deduces one Number from all three; hence 1L and std::size_t{1} below.
    const auto number = [](auto& field, auto least, auto most) {
        return [&field, least, most](const std::string& v) { return parse_number(v, least, most, field); };
    };
    // The functions write into o by reference, so the table must not outlive it. Text options
    // store first and then report whether the value was empty. A repeated option overwrites the
    // earlier value, except --cors-origin, which adds to the list.
    const std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--listen", [&](const std::string& v) { return !(o.listen = v).empty(); }},
        {"--port", number(o.port, 0, 65535)},
        {"--db", [&](const std::string& v) { return !(o.db = v).empty(); }},
        {"--game", [&](const std::string& v) { return !(o.game = v).empty(); }},
        {"--date", [&](const std::string& v) { return (o.date = parse_day(v)).has_value(); }},
        {"--max-body", number(o.max_body, std::size_t{1}, largest_replay_file)},
        {"--max-frames", number(o.max_frames, 1L, longest_replay_frames)},
        {"--verify-seconds", number(o.verify_seconds, 1, 600)},
        {"--workers", number(o.workers, 1, 256)},
        {"--queue", number(o.queue, 0, 10'000)},
        {"--rate", number(o.rate_per_minute, 1, 1'000'000)},
        {"--read-timeout", number(o.read_timeout_seconds, 1, 300)},
        {"--max-headers", number(o.max_headers, 1, 1000)},
        {"--cors-origin", [&](const std::string& v) { return !o.cors_origins.emplace_back(v).empty(); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Parsing goes on after --help, so a bad argument behind it still fails the whole command
        // line.
        if (args[i] == "--help") {
            o.help = true;
            continue;
        }
        const auto option = valued.find(args[i]);
        if (option == valued.end()) {
            error = "unknown option " + args[i];
            return std::nullopt;
        }
        // The test for a missing value must come first: it keeps args[i + 1] within the list.
        if (i + 1 == args.size() || !option->second(args[i + 1])) {
            error = args[i] + " needs a valid value";
            return std::nullopt;
        }
        // Steps over the value just used; the loop's own increment then reaches the next option.
        ++i;
    }
    return o;
}
