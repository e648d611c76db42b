// Days as the board names them: a YYYYMMDD number (20261226), as a daily run's replay holds it,
// and its "2026-12-26" text in queries and answers. Days are UTC.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Null for anything but a real calendar day written YYYY-MM-DD.
std::optional<std::uint32_t> parse_day(std::string_view text);
std::string day_text(std::uint32_t day);
std::uint32_t day_before(std::uint32_t day);
std::uint32_t today_utc();
