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
    take(ini, "adverts", "publisher_id", s.advert_publisher_id);
    take(ini, "analytics", "tracking_id", s.analytics_tracking_id);
    take(ini, "analytics", "application_id", s.application_id);
    take(ini, "sharing", "share_link_ios", s.share_link_ios);
    take(ini, "sharing", "share_link_android", s.share_link_android);
    take(ini, "sharing", "review_page_ios", s.review_page_ios);
    take(ini, "sharing", "review_page_android", s.review_page_android);
    return s;
}
