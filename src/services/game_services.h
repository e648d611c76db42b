// The phone platform's game service (sign-in, leaderboards, achievements), which platform the
// game talks to and the identifiers it has there. On iOS the leaderboards and achievements
// have the game's own fixed names; on Android the platform issues them, so they come from the
// settings at start-up. The service answers later: each answer is a map with an "id" that it
// keeps until the answer handler takes it.
//
//   services().platform = GamePlatform::ios;        // a test speaking to an iPhone's service
//   if (is_phone(services().platform)) services().show_leaderboards();
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/platform.h"

enum class GamePlatform { desktop, android, ios };

constexpr GamePlatform this_platform() {
    if (is_os_ios()) return GamePlatform::ios;
    return is_os_mobile() ? GamePlatform::android : GamePlatform::desktop;
}

// Phones have the platform's game service and its screens; a desktop keeps its own board.
constexpr bool is_phone(GamePlatform p) { return p != GamePlatform::desktop; }

inline constexpr std::size_t score_achievements = 13, coin_achievements = 11, other_achievements = 3;

struct AndroidGameIds {
    std::string classic_leaderboard, time_leaderboard;
    std::array<std::string, score_achievements> score;
    std::array<std::string, coin_achievements> coin;
    std::array<std::string, other_achievements> other;  // a fall without a weld, crushed, a rescue
};

// What the service sends after a sign-in: the signed-in player's own details.
inline constexpr int answer_player_details = 1002;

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
    // Loads whose results come back as answers; filter is the service's own.
    virtual void load_leaderboard(const std::string& leaderboard, int first, int last, int filter) = 0;
    virtual void load_achievement_progress() = 0;
    // What the service answered since the last call, oldest first: maps with an "id".
    virtual std::vector<nlohmann::json> take_answers() = 0;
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
    void load_leaderboard(const std::string&, int, int, int) override {}
    void load_achievement_progress() override {}
    std::vector<nlohmann::json> take_answers() override { return {}; }
};

// Tests: a signed-in service that serves whatever is asked and answers with what the test
// queues. What the game asks of it, the services' log records.
class ScriptedGameServices final : public GameServices {
public:
    bool signed_in() const override { return true; }
    void sign_in() override {}
    bool available() const override { return true; }
    void post_score(const std::string&, int) override {}
    void post_achievement(const std::string&, int) override {}
    void show_leaderboards() override {}
    void show_achievements() override {}
    void load_leaderboard(const std::string&, int, int, int) override {}
    void load_achievement_progress() override {}
    std::vector<nlohmann::json> take_answers() override { return std::exchange(queued, {}); }

    void answer(nlohmann::json event) { queued.push_back(std::move(event)); }
    std::vector<nlohmann::json> queued;
};
