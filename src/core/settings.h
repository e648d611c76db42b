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
};

inline constexpr const char* settings_file_name = "settings.ini";

GameSettings load_settings(const std::filesystem::path& asset_dir);
