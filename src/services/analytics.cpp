#include "services/analytics.h"

#include <fstream>

#include "services/json_text.h"

void DesktopAnalytics::append(const nlohmann::json& line) {
    std::ofstream out(dir_ / analytics_log_name, std::ios::app);
    if (out) out << json_text(line) << '\n';
}

void DesktopAnalytics::start(const std::string& tracking_id, const std::string& app_name,
                             const std::string& version, const std::string& app_id) {
    append(
        {{"start",
          {{"tracking_id", tracking_id}, {"app_name", app_name}, {"version", version}, {"app_id", app_id}}}});
}

void DesktopAnalytics::event(const std::string& category, const std::string& action, int value,
                             const std::string& label) {
    append({{"category", category}, {"action", action}, {"value", value}, {"label", label}});
}
