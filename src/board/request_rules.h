// What the server takes from a request before anything else runs: the board a read asks for and
// its query, and whether a posted body says it is a replay. Anything off is refused with why.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "board/boards.h"

using QueryParams = std::multimap<std::string, std::string>;

inline constexpr int default_board_limit = 10, largest_board_limit = 100;

struct BoardQuery {
    BoardKey board;
    int limit = default_board_limit;
    std::optional<std::string> around;  // a player id, canonical
};

// GET /v1/boards/{name}?day=YYYY-MM-DD&limit=N&around=ID; the day is the daily board's only
// (today by default).
std::optional<BoardQuery> parse_board_query(std::string_view name, const QueryParams& params,
                                            std::uint32_t today, std::string& why);
// "application/octet-stream", in any case, with or without parameters.
bool replay_content_type(std::string_view value);
