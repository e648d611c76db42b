// The game-service answer handler: the service answers whenever it is ready, in any room, so
// one instance lives for the whole process and takes the answers every frame.
#pragma once
#include "engine/instance.h"

class o_LEADERBOARD final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_LEADERBOARD"; }
    void on_update() override;
};
