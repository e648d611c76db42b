// Platform services the game reports to. Each service is an interface with a desktop
// implementation; every call also lands in a log, which the state dump shows and tests read.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/game_mode.h"

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual bool signed_in() const = 0;
    virtual void sign_in() = 0;
    virtual bool available() const = 0;
    virtual void post_score(const std::string& leaderboard, int score) = 0;
    virtual void post_achievement(const std::string& id, int percent) = 0;
    virtual void show_leaderboards() = 0;
    virtual void show_achievements() = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void start(const std::string& tracking_id, const std::string& app_name,
                       const std::string& version, const std::string& app_id) = 0;
    virtual void event(const std::string& category, const std::string& action, int value,
                       const std::string& label) = 0;
};

// Desktop: never signed in, so posts go nowhere.
class DesktopGameServices final : public GameServices {
public:
    bool signed_in() const override { return false; }
    void sign_in() override {}
    bool available() const override { return false; }
    void post_score(const std::string&, int) override {}
    void post_achievement(const std::string&, int) override {}
    void show_leaderboards() override {}
    void show_achievements() override {}
};

// Desktop: each event becomes one JSON line of analytics.log in the save folder.
class DesktopAnalytics final : public Analytics {
public:
    explicit DesktopAnalytics(std::filesystem::path save_dir) : dir_(std::move(save_dir)) {}
    void start(const std::string& tracking_id, const std::string& app_name, const std::string& version,
               const std::string& app_id) override;
    void event(const std::string& category, const std::string& action, int value,
               const std::string& label) override;

private:
    void append(const nlohmann::json& line);
    std::filesystem::path dir_;
};

// The services of this process, and what was asked of them.
struct Services {
    std::unique_ptr<GameServices> game;
    std::unique_ptr<Analytics> analytics;
    nlohmann::json game_service_calls = nlohmann::json::array();
    nlohmann::json analytics_events = nlohmann::json::array();
    // The share sheet and the review prompt are the platform's; until the game draws its share
    // picture and asks the platform, each request is only recorded here.
    nlohmann::json sharing_requests = nlohmann::json::array();

    static Services desktop(const std::filesystem::path& save_dir);

    bool signed_in() const { return game->signed_in(); }
    void sign_in();
    bool available() const { return game->available(); }
    void post_score(const std::string& leaderboard, int score);
    void post_achievement(const std::string& id, int percent);
    void show_leaderboards();
    void show_achievements();
    // The best score of a mode, as a picture on the share sheet.
    void share_best_score(int score, GameMode mode);
    // Asks the player to review the game.
    void request_review();
    void analytics_start(const std::string& tracking_id, const std::string& app_name,
                         const std::string& version, const std::string& app_id);
    void event(const std::string& category, const std::string& action, int value, const std::string& label);
};
