// The input of the room's run as the game plays it, kept from the room's start so that a run
// can be written as a replay when it ends. Bounded: a run longer than a replay may be is
// dropped, and so is one that a replay could not play again (a room resumed after a visit, an
// interruption that came between frames). A room set aside for a while (the player watched a
// kept run) goes on being recorded as if no time had passed.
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
    // The room stood still, set aside, while the clock went on for this many frames.
    void stood_still(long frames) { start_ += frames; }
    std::optional<InputEvents> whole() const;
    // The frame the room's run counts as its first, once the frames it stood still are left out.
    long start() const { return start_; }

private:
    InputRecorder events_;
    eng::InputSample last_;
    long room_first_ = -1;
    long start_ = -1;
    bool whole_ = false;
};
