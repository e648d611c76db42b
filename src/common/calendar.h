// Days of the daily shaft. A day is its UTC date as the number YYYYMMDD (20261226 for
// 26 Dec 2026), which the save, the replays and the day's seed all use.
//
//   const std::uint32_t day = utc_day(std::time(nullptr));
//   rt.seed_next_room(daily_seed(day));
//   day_label(day);                          // "26 Dec"
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// Mixed into every day's seed, so that the daily shaft is no seed a player might pick by hand.
inline constexpr std::uint64_t daily_seed_salt = 0x5652'4C4E'4441'494CULL;

inline constexpr int days_in_week = 7;
inline constexpr long seconds_per_day = 24L * 60 * 60;

// The finaliser of splitmix64: every bit of the day moves about half the seed's bits.
inline std::uint64_t splitmix64(std::uint64_t x) {
    x += 0x9E37'79B9'7F4A'7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D0'49BB'1331'11EBULL;
    return x ^ (x >> 31);
}

// The seed of the day's shaft: the same on every platform, and nothing to do with --seed.
inline std::uint64_t daily_seed(std::uint32_t day) { return splitmix64(day ^ daily_seed_salt); }

inline bool leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

inline int month_days(int y, int m) {
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap_year(y) ? 29 : days[m - 1];
}

struct CivilDate {
    int year = 0, month = 0, day = 0;
};

inline CivilDate civil_of(std::uint32_t day) {
    return {static_cast<int>(day / 10000), static_cast<int>(day / 100 % 100), static_cast<int>(day % 100)};
}

// A date of the years the game may meet; a file or a command line may hold anything.
inline bool valid_day(std::uint32_t day) {
    const CivilDate d = civil_of(day);
    return d.year >= 1970 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= month_days(d.year, d.month);
}

// Days since 1 Jan 1970 (the civil-from-days count of the proleptic Gregorian calendar).
inline long days_since_epoch(std::uint32_t day) {
    const CivilDate d = civil_of(day);
    const int y = d.month <= 2 ? d.year - 1 : d.year;
    const long era = y / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The UTC day of a moment: days roll over at 00:00 UTC wherever the player is.
inline std::uint32_t utc_day(std::time_t moment) {
    std::tm t{};
    gmtime_r(&moment, &t);
    return static_cast<std::uint32_t>((t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday);
}

// "YYYY-MM-DD" exactly: four, two and two digits, a real date; none for anything else.
inline std::optional<std::uint32_t> parse_day(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) continue;
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    if (!valid_day(n)) return std::nullopt;
    return n;
}

// "26 Dec": how the menu, the game-over screen and the shared line name a day.
inline std::string day_label(std::uint32_t day) {
    constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const CivilDate d = civil_of(day);
    if (d.month < 1 || d.month > 12) return std::to_string(day);
    return std::to_string(d.day) + " " + months[d.month - 1];
}

// "2026-12-26": the day in file names.
inline std::string day_text(std::uint32_t day) {
    const CivilDate d = civil_of(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}
