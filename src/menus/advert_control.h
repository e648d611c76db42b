// The advert controller: starts the advertising network and, living for the whole process,
// takes its answers in every room: whether a rewarded video is ready, a granted reward for the
// award screen, the music silenced while a video shows; and the network's iOS pause workaround.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/instance.h"

// The network's mode the game asks for.
inline constexpr int advert_network_mode = 0;

class objControlADVERT final : public eng::Instance {
public:
    const char* kind_name() const override { return "objControlADVERT"; }
    void on_create() override;
    void on_update() override;

    // iOS only, 0 elsewhere: 1 at rest, 5 while the application is paused, counting back down
    // to 1 once it is back, when the network's resume fix runs.
    int PAUSE_FIX = 0;

private:
    void answer(const nlohmann::json& event);
    void pause_fix();
};

// A reward granted opens the award screen; one withheld changes nothing.
void AD_reward_result(bool granted);
void AD_reward_loaded(bool ready);
// The music back at its level after a video, unless the player keeps it off.
void AD_music_on();
void AD_reward_clicked();
