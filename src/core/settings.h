// What the game is configured with rather than built with: read once at start-up from
// settings.ini beside the assets. Every setting has its value built in, which a key that is
// missing or left empty keeps, so a missing or damaged file leaves the game as built.
//
//   d.text(process.art.fn_credits_name, process.settings.credit_programming, ...);
#pragma once
#include <filesystem>
#include <string>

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
};

inline constexpr const char* settings_file_name = "settings.ini";

GameSettings load_settings(const std::filesystem::path& asset_dir);
