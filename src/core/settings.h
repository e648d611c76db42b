// What the game is configured with rather than built with: read once at start-up from
// settings.ini beside the assets. Every setting has its value built in, which a key that is
// missing or left empty keeps, so a missing or damaged file leaves the game as built.
//
//   d.text(process.art.fn_credits_name, process.settings.credit_programming, ...);
#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

namespace settings_detail {
// "prefix0", "prefix1", ...: the built-in identifiers of a numbered row of achievements.
template <std::size_t N>
std::array<std::string, N> numbered(const char* prefix) {
    std::array<std::string, N> ids;
    for (std::size_t i = 0; i < N; ++i) ids[i] = prefix + std::to_string(i);
    return ids;
}
}  // namespace settings_detail

struct GameSettings {
    // The credits of the settings screen.
    std::string credit_programming = "The Vorlin Developers";
    std::string credit_art = "The Vorlin Artists";
    std::string maker_line = "Vorlin Games";

    // The advertising network's identifier of the game's publisher: 32 hexadecimal digits.
    std::string advert_publisher_id = "00000000000000000000000000000000";

    // The analytics service's tracking identifier for the game, and the game's application
    // identifier on the phones.
    std::string analytics_tracking_id = "UA-00000000-1";
    std::string application_id = "com.vorlin.game";

    // A short link to the game's page in each app market, for the share sheet, and the page
    // where a player reviews the game there.
    std::string share_link_ios = "https://vorlin.example/get/ios";
    std::string share_link_android = "https://vorlin.example/get/android";
    std::string review_page_ios = "https://vorlin.example/review/ios";
    std::string review_page_android = "https://vorlin.example/review/android";

    // The identifiers Android's game service issued for the leaderboards and achievements.
    std::string android_classic_leaderboard = "android_classic_mode_score";
    std::string android_time_leaderboard = "android_time_mode_score";
    std::array<std::string, 13> android_score_achievements =
        settings_detail::numbered<13>("android_score_ach_");
    std::array<std::string, 11> android_coin_achievements =
        settings_detail::numbered<11>("android_coin_ach_");
    std::array<std::string, 3> android_other_achievements =
        settings_detail::numbered<3>("android_other_ach_");

    // The world board the desktop and the browser post their best runs to, "http://host:port";
    // empty, as shipped, posts nowhere. An address that is not one is left empty.
    std::string board_url;
};

inline constexpr const char* settings_file_name = "settings.ini";

GameSettings load_settings(const std::filesystem::path& asset_dir);
