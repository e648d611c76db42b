#include "board/days.h"

#include <chrono>
#include <cstdio>

namespace {

namespace chr = std::chrono;

std::uint32_t day_number(chr::year_month_day d) {
    return static_cast<std::uint32_t>(static_cast<int>(d.year()) * 10000 +
                                      static_cast<int>(static_cast<unsigned>(d.month())) * 100 +
                                      static_cast<int>(static_cast<unsigned>(d.day())));
}

chr::year_month_day date_of(std::uint32_t day) {
    return {chr::year(static_cast<int>(day / 10000)), chr::month(day / 100 % 100), chr::day(day % 100)};
}

}  // namespace

std::optional<std::uint32_t> parse_day(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
        for (std::size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            fields[f] = fields[f] * 10 + (text[i] - '0');
        }
    const chr::year_month_day d{chr::year(fields[0]), chr::month(static_cast<unsigned>(fields[1])),
                                chr::day(static_cast<unsigned>(fields[2]))};
    if (!d.ok() || fields[0] < 2000) return std::nullopt;
    return day_number(d);
}

std::string day_text(std::uint32_t day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", day / 10000 % 10000, day / 100 % 100, day % 100);
    return text;
}

std::uint32_t day_before(std::uint32_t day) {
    return day_number(chr::year_month_day{chr::sys_days(date_of(day)) - chr::days(1)});
}

std::uint32_t today_utc() {
    return day_number(chr::year_month_day{chr::floor<chr::days>(chr::system_clock::now())});
}
