// Days as the board counts them, beside the game's calendar (YYYYMMDD numbers, "2026-12-26"
// texts, parse_day): a daily run counts today and yesterday, UTC.
#pragma once
#include <cstdint>

#include "common/calendar.h"

std::uint32_t day_before(std::uint32_t day);
std::uint32_t today_utc();
