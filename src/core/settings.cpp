/*
 * Starts from the built-in GameSettings and lays the file's values over them, one key at a time.
 * The world board's address gets one step more: it must also parse, or it is reported and dropped,
 * while the other settings stand.
 */
#include "core/settings.h"

#include <iostream>

#include "engine/ini.h"
#include "services/board_address.h"

namespace {

// A missing key and an empty value both leave the setting untouched, so the file can replace a
// built-in value but not blank it.
void take(const eng::Ini& ini, const char* section, const std::string& key, std::string& setting) {
    const std::string* value = ini.find(section, key);
    if (value && !value->empty()) setting = *value;
}

// Keys "row_0", "row_1", ...: one a member of a numbered row.
template <std::size_t N>
void take_row(const eng::Ini& ini, const char* section, const char* row,
              std::array<std::string, N>& settings) {
    // N comes from the settings array: the 13 score achievements are read from score_achievement_0
    // to score_achievement_12, and a key numbered higher is not looked up.
    for (std::size_t i = 0; i < N; ++i)
        take(ini, section, std::string(row) + "_" + std::to_string(i), settings[i]);
}

}  // namespace

GameSettings load_settings(const std::filesystem::path& asset_dir) {
    const eng::Ini ini = eng::read_ini_file(asset_dir / settings_file_name);
    GameSettings s;
    take(ini, "credits", "programming", s.credit_programming);
    take(ini, "credits", "art", s.credit_art);
    take(ini, "credits", "maker", s.maker_line);
    take(ini, "adverts", "publisher_id", s.advert_publisher_id);
    take(ini, "analytics", "tracking_id", s.analytics_tracking_id);
    take(ini, "analytics", "application_id", s.application_id);
    take(ini, "sharing", "share_link_ios", s.share_link_ios);
    take(ini, "sharing", "share_link_android", s.share_link_android);
    take(ini, "sharing", "review_page_ios", s.review_page_ios);
    take(ini, "sharing", "review_page_android", s.review_page_android);
    take(ini, "game_services", "classic_leaderboard", s.android_classic_leaderboard);
    take(ini, "game_services", "time_leaderboard", s.android_time_leaderboard);
    take_row(ini, "game_services", "score_achievement", s.android_score_achievements);
    take_row(ini, "game_services", "coin_achievement", s.android_coin_achievements);
    take_row(ini, "game_services", "other_achievement", s.android_other_achievements);
    take(ini, "board", "url", s.board_url);
    // An empty address skips the parse, so a game with no board set prints nothing.
    if (std::string why; !s.board_url.empty() && !parse_board_url(s.board_url, why)) {
        std::cerr << settings_file_name << ": [board] url \"" << s.board_url << "\" is no board address ("
                  << why << "): the world board is off\n";
        // Cleared only after the message, which quotes the address.
        s.board_url.clear();
    }
    return s;
}
