#include "services/analytics.h"

#include "engine/appended_file.h"
#include "services/json_text.h"

void DesktopAnalytics::append(const nlohmann::json& line) {
    // A line that cannot be added is let go: the log holds no progress, and a folder that
    // cannot be written is said by the save.
    eng::append_to_file(dir_ / analytics_log_name, json_text(line) + '\n', analytics_log_cap);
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
