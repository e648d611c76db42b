// What the board server reads from a request before it plays a run: the board's name and query,
// the content type, the player id and the replay with its board rules. Lines of the input are
// those parts in turn. Whatever they hold, each is taken or refused with a reason, and what is
// taken is within its bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/days.h"
#include "board/player.h"
#include "board/request_rules.h"
#include "board/run_rules.h"
#include "fuzz_check.h"

namespace {

constexpr std::uint32_t today = 20261226;

std::string_view next_line(std::string_view& rest) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

QueryParams params_of(std::string_view query) {
    QueryParams params;
    while (!query.empty()) {
        const std::string_view pair = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        const auto equals = pair.find('=');
        params.emplace(std::string(pair.substr(0, equals)),
                       equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1)));
    }
    return params;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view name = next_line(rest), query = next_line(rest), type = next_line(rest),
                           player = next_line(rest);
    std::string why;
    if (const auto q = parse_board_query(name, params_of(query), today, why)) {
        FUZZ_CHECK(q->limit >= 1 && q->limit <= largest_board_limit);
        FUZZ_CHECK(!q->around ||
                   (valid_player_id(*q->around) && canonical_player_id(*q->around) == *q->around));
        FUZZ_CHECK(q->board.kind == BoardKind::daily ? parse_day(day_text(q->board.day)) == q->board.day
                                                     : q->board.day == 0);
    } else {
        FUZZ_CHECK(!why.empty());
    }
    if (replay_content_type(type))
        FUZZ_CHECK(type.size() >= std::string_view("application/octet-stream").size());
    if (valid_player_id(player)) {
        const std::string shown = player_name(player);
        FUZZ_CHECK(shown.find(' ') != std::string::npos && shown == player_name(canonical_player_id(player)));
    }
    why.clear();
    if (const auto replay = read_replay(rest, why)) {
        why.clear();
        if (const auto board = board_of_run(*replay, {.today = today}, why)) {
            FUZZ_CHECK(!replay->dev_run && replay->frames > 0 && replay->frames <= longest_replay_frames);
            FUZZ_CHECK(board->kind != BoardKind::daily || board->day == today ||
                       board->day == day_before(today));
        } else {
            FUZZ_CHECK(!why.empty());
        }
    }
    return 0;
}
