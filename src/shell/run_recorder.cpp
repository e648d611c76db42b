#include "shell/run_recorder.h"

#include "shell/replay_file.h"

void RunRecorder::record(long frame, long room_first_frame, const eng::InputSample& input) {
    if (room_first_frame != room_first_) {
        room_first_ = start_ = room_first_frame;
        events_ = {};
        // A replay starts its room afresh with nothing held.
        last_ = {};
        // A room resumed after a visit began before this recorder saw it.
        whole_ = frame == room_first_frame;
    }
    if (!whole_) return;
    if (frame - start_ >= longest_replay_frames) {
        whole_ = false;
        events_ = {};
        return;
    }
    events_.record(frame - start_, last_, input);
    last_ = input;
}

std::optional<InputEvents> RunRecorder::whole() const {
    if (!whole_) return std::nullopt;
    return events_.since(0);
}
