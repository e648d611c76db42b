/*
 * Checks what a board request asks for and what type a posted body claims to be. parse_board_query
 * resolves the board's name, refuses repeated parameters, then reads day, limit and around in
 * turn, stopping at the first bad one with the reason in why. Parameters it doesn't know are
 * ignored.
 */
#include "board/request_rules.h"

#include <cctype>

#include "board/days.h"
#include "board/player.h"

namespace {

std::string lowercase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<int> parse_limit(std::string_view text) {
    // Three digits are enough for 100 and keep n from overflowing. Leading zeros pass, so "007" is
    // 7.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > largest_board_limit) return std::nullopt;
    return n;
}

}  // namespace

std::optional<BoardQuery> parse_board_query(std::string_view name, const QueryParams& params,
                                            std::uint32_t today, std::string& why) {
    const auto refuse = [&](std::string reason) {
        why = std::move(reason);
        return std::nullopt;
    };
    const auto kind = board_kind(name);
    if (!kind) return refuse("no such board: the boards are classic, time and daily");
    BoardQuery q;
    // The undated boards carry day 0; a daily one has today until a day parameter replaces it.
    q.board = {*kind, *kind == BoardKind::daily ? today : 0};
    // Repeats are refused first, because find below would return just one of them.
    for (const char* key : {"day", "limit", "around"})
        if (params.count(key) > 1) return refuse(std::string("'") + key + "' given twice");
    if (const auto day = params.find("day"); day != params.end()) {
        if (*kind != BoardKind::daily) return refuse("only the daily board has days");
        const auto parsed = parse_day(day->second);
        if (!parsed) return refuse("day must be a date written YYYY-MM-DD");
        q.board.day = *parsed;
    }
    if (const auto limit = params.find("limit"); limit != params.end()) {
        const auto parsed = parse_limit(limit->second);
        if (!parsed)
            return refuse("limit must be a whole number from 1 to " + std::to_string(largest_board_limit));
        q.limit = *parsed;
    }
    if (const auto around = params.find("around"); around != params.end()) {
        if (!valid_player_id(around->second)) return refuse("around must be a player id of 32 hex digits");
        q.around = canonical_player_id(around->second);
    }
    return q;
}

bool replay_content_type(std::string_view value) {
    // Without a semicolon find gives npos, and substr then takes the whole value.
    const std::string type = lowercase(value.substr(0, value.find(';')));
    const auto first = type.find_first_not_of(" \t"), last = type.find_last_not_of(" \t");
    // For an empty or blank type first is npos, which substr would throw on, so it is tested
    // before.
    return first != std::string::npos && type.substr(first, last - first + 1) == "application/octet-stream";
}
