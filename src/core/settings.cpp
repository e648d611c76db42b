#include "core/settings.h"

#include "engine/ini.h"

namespace {

void take(const eng::Ini& ini, const char* section, const char* key, std::string& setting) {
    const std::string* value = ini.find(section, key);
    if (value && !value->empty()) setting = *value;
}

}  // namespace

GameSettings load_settings(const std::filesystem::path& asset_dir) {
    const eng::Ini ini = eng::read_ini_file(asset_dir / settings_file_name);
    GameSettings s;
    take(ini, "credits", "programming", s.credit_programming);
    take(ini, "credits", "art", s.credit_art);
    take(ini, "credits", "maker", s.maker_line);
    return s;
}
