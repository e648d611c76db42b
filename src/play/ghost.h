// The ghost of the mode's best run. While a run goes on, it records the hero's path and
// shows a faint hero following the best run's path frame by frame, so the player races it;
// a run that beats the best score leaves its own path as the new ghost. Pauses hold both.
#pragma once
#include <filesystem>
#include <optional>

#include "engine/instance.h"
#include "play/ghost_path.h"

class o_control;

class o_ghost final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_ghost"; }
    void on_create() override;
    void on_end_update() override;
    void on_room_end() override;
    void on_draw(eng::Draw& d) override;

    // Where the best run's hero stood in this frame of the race, and its size (1, falling to 0
    // once the best run had ended); none before a run, without a ghost, and once it has gone.
    struct Sighting {
        eng::Vec2 at;
        double size;
    };
    std::optional<Sighting> sighting() const;
    const GhostPath& recorded() const { return run_; }

private:
    enum class Race { waiting, running, over };
    void start(const o_control& control);
    void keep_if_best(const o_control& control) const;

    Race race_ = Race::waiting;
    std::filesystem::path file_;  // the best run's of this run's mode (and day)
    int best_at_start_ = 0;
    GhostPath run_;
    std::optional<GhostPath> best_;
};
