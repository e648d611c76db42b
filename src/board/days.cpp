/*
 * Works days out through epoch time, so 20260101 steps back to 20251231.
 */
#include "board/days.h"

#include <ctime>

std::uint32_t day_before(std::uint32_t day) {
    return utc_day(static_cast<std::time_t>((days_since_epoch(day) - 1) * seconds_per_day));
}

std::uint32_t today_utc() { return utc_day(std::time(nullptr)); }
