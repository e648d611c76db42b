/*
 * Turns a board's kind into its name and back, and adds the date for the name a daily board is
 * stored under.
 */
#include "board/boards.h"

#include "board/days.h"

std::string BoardKey::stored_name() const {
    std::string name(board_name(kind));
    if (kind == BoardKind::daily) name += "-" + day_text(day);
    return name;
}

std::string_view board_name(BoardKind kind) {
    switch (kind) {
        case BoardKind::classic: return "classic";
        case BoardKind::time: return "time";
        case BoardKind::daily: return "daily";
    }
    return "classic";
}

std::optional<BoardKind> board_kind(std::string_view name) {
    // Comparing against board_name keeps the two directions in step.
    for (const BoardKind kind : {BoardKind::classic, BoardKind::time, BoardKind::daily})
        if (board_name(kind) == name) return kind;
    return std::nullopt;
}
