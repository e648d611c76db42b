#include "services/services.h"

#include <fstream>
#include <iostream>

void DesktopAnalytics::append(const nlohmann::json& line) {
    std::ofstream out(dir_ / "analytics.log", std::ios::app);
    if (out) out << line.dump() << '\n';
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

Services Services::desktop(const std::filesystem::path& save_dir) {
    Services s;
    s.game = std::make_unique<DesktopGameServices>();
    s.analytics = std::make_unique<DesktopAnalytics>(save_dir);
    return s;
}

void Services::sign_in() {
    game_service_calls.push_back({{"op", "sign_in"}});
    game->sign_in();
}

void Services::post_score(const std::string& leaderboard, int score) {
    game_service_calls.push_back({{"op", "post_score"}, {"id", leaderboard}, {"score", score}});
    game->post_score(leaderboard, score);
}

void Services::post_achievement(const std::string& id, int percent) {
    game_service_calls.push_back({{"op", "post_achievement"}, {"id", id}, {"percent", percent}});
    game->post_achievement(id, percent);
}

void Services::show_leaderboards() {
    game_service_calls.push_back({{"op", "show_leaderboards"}});
    game->show_leaderboards();
}

void Services::show_achievements() {
    game_service_calls.push_back({{"op", "show_achievements"}});
    game->show_achievements();
}

void Services::share_best_score(int score, GameMode mode) {
    sharing_requests.push_back({{"op", "share_best_score"}, {"score", score}, {"mode", mode_value(mode)}});
}

void Services::request_review() { sharing_requests.push_back({{"op", "request_review"}}); }

void Services::analytics_start(const std::string& tracking_id, const std::string& app_name,
                               const std::string& version, const std::string& app_id) {
    analytics->start(tracking_id, app_name, version, app_id);
}

void Services::event(const std::string& category, const std::string& action, int value,
                     const std::string& label) {
    analytics_events.push_back(
        {{"category", category}, {"action", action}, {"value", value}, {"label", label}});
    analytics->event(category, action, value, label);
}
