// The input of the room's run as the game plays it, kept from the room's start so that a run
// can be written as a replay when it ends. Bounded: a run longer than a replay may be is
// dropped, and so is one that a replay could not play again (a room resumed after a visit, an
// interruption that came between frames).
//
//   recorder.record(game.frame(), room.first_frame(), sample);   // before each step
//   if (auto input = recorder.whole()) ...                        // by frame from the room's start
#pragma once
#include <optional>

#include "engine/input.h"
#include "shell/input_script.h"

class RunRecorder {
public:
    void record(long frame, long room_first_frame, const eng::InputSample& input);
    // Something outside the input changed the run.
    void spoil() { whole_ = false; }
    std::optional<InputEvents> whole() const;

private:
    InputRecorder events_;
    eng::InputSample last_;
    long start_ = -1;
    bool whole_ = false;
};
