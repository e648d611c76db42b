// Platform services the game reports to. Each service is an interface with a desktop
// implementation; every call also lands in a log, which the state dump shows and tests read.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/game_mode.h"
#include "services/adverts.h"
#include "services/analytics.h"
#include "services/game_services.h"
#include "services/local_board.h"
#include "services/sharing.h"
#include "services/world_board.h"

// The logs keep their newest entries only, so that a session of any length holds no more of
// them than a test or a replay reads.
inline constexpr std::size_t call_log_kept = 1000;
void log_call(nlohmann::json& log, nlohmann::json entry);

// The services of this process, and what was asked of them.
struct Services {
    std::unique_ptr<GameServices> game;
    GamePlatform platform = this_platform();  // whose identifiers and screens: tests may change it
    AndroidGameIds android_ids;               // from the settings, given at start-up
    LocalBoard local_board;                   // a desktop's own leaderboard
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Adverts> adverts;
    std::unique_ptr<Sharing> sharing;
    // The world board, when settings.ini names one (the desktop and the browser only).
    std::unique_ptr<WorldBoard> world;
    nlohmann::json game_service_calls = nlohmann::json::array();
    nlohmann::json analytics_events = nlohmann::json::array();
    nlohmann::json advert_calls = nlohmann::json::array();
    nlohmann::json sharing_requests = nlohmann::json::array();
    // The lines written to the platform's debug output, which the player never sees.
    nlohmann::json debug_lines = nlohmann::json::array();

    static Services desktop(const std::filesystem::path& save_dir);

    bool signed_in() const { return game->signed_in(); }
    void sign_in();
    bool available() const { return game->available(); }
    void post_score(const std::string& leaderboard, int score);
    void post_achievement(const std::string& id, int percent);
    void show_leaderboards();
    void show_achievements();
    void load_leaderboard(const std::string& leaderboard, int first, int last, int filter);
    void load_achievement_progress();
    std::vector<nlohmann::json> take_answers();
    // A finished run, for the desktop's own board; phones have the service's leaderboards.
    void record_run(GameMode mode, int score);
    // The saved best of a mode, for a desktop board that has no run of it.
    void seed_board(GameMode mode, int best);
    void analytics_start(const std::string& tracking_id, const std::string& app_name,
                         const std::string& version, const std::string& app_id);
    void event(const std::string& category, const std::string& action, int value, const std::string& label);

    bool has_videos() const { return adverts->has_videos(); }
    void adverts_initialise(const std::string& publisher_id, int mode);
    void request_reward_video();
    void show_reward_video();
    void advert_resume_fix();
    bool application_paused() const { return adverts->application_paused(); }
    std::vector<nlohmann::json> take_advert_events() { return adverts->take_events(); }

    std::optional<KeptPicture> share(const std::filesystem::path& picture, const std::string& text,
                                     const std::optional<std::string>& link);
    bool review_prompt();
    void open_link(const std::string& address);

    // A line for the developers, on standard error.
    void debug(const std::string& line);
};
