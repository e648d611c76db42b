// The advertising network that serves the rewarded videos. It answers later: each answer is
// an event that the network keeps until the advert controller takes it, a map with "type"
// (the network's own name of the event) and "value" (true or false where the event has an
// outcome). An answer whose data went missing arrives as null.
//
//   services().request_reward_video();
//   ...  later, in the advert controller:
//   for (const nlohmann::json& e : services().take_advert_events()) ...
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The network's names of the events the game handles.
namespace advert_event {
inline constexpr const char* reward_result = "rewardedvideo_reward";
inline constexpr const char* video_loaded = "rewardedvideo_loaded";
inline constexpr const char* video_shown = "rewardedvideo_shown";
inline constexpr const char* video_hidden = "rewardedvideo_hidden";
inline constexpr const char* video_clicked = "rewardedvideo_clicked";
}  // namespace advert_event

class Adverts {
public:
    virtual ~Adverts() = default;
    // False where no network serves: there the reward comes without a video.
    virtual bool has_videos() const = 0;
    virtual void initialise(const std::string& publisher_id, int mode) = 0;
    virtual void request_reward_video() = 0;
    virtual void show_reward_video() = 0;
    // iOS: what the network needs once the application is back from a pause.
    virtual void resume_fix() = 0;
    // Whether the platform holds the application paused, which the iOS workaround watches.
    virtual bool application_paused() const = 0;
    // The answers that arrived since the last call, oldest first.
    virtual std::vector<nlohmann::json> take_events() = 0;
};

// Desktop: no network, no videos, no answers.
class DesktopAdverts final : public Adverts {
public:
    bool has_videos() const override { return false; }
    void initialise(const std::string&, int) override {}
    void request_reward_video() override {}
    void show_reward_video() override {}
    void resume_fix() override {}
    bool application_paused() const override { return false; }
    std::vector<nlohmann::json> take_events() override { return {}; }
};

// Tests: a network that serves videos, answers with whatever the test queues and pauses when
// the test says. What the game asks of it, the services' log records.
class ScriptedAdverts final : public Adverts {
public:
    bool has_videos() const override { return true; }
    void initialise(const std::string&, int) override {}
    void request_reward_video() override {}
    void show_reward_video() override {}
    void resume_fix() override {}
    bool application_paused() const override { return paused; }
    std::vector<nlohmann::json> take_events() override { return std::exchange(queued, {}); }

    void answer(nlohmann::json event) { queued.push_back(std::move(event)); }
    bool paused = false;
    std::vector<nlohmann::json> queued;
};
