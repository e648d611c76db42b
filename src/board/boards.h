// The boards: one each for Classic and Time, and one a day for the daily shaft.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class BoardKind { classic, time, daily };

struct BoardKey {
    BoardKind kind = BoardKind::classic;
    std::uint32_t day = 0;  // YYYYMMDD for a daily board; 0 otherwise

    // How the store names it: "classic", "time", "daily-2026-12-26".
    std::string stored_name() const;
};

std::string_view board_name(BoardKind kind);
std::optional<BoardKind> board_kind(std::string_view name);
