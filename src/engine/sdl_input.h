// Turns SDL events into the frame's input sample. A press and a release that arrive within
// one frame both count, so the quickest tap is never lost.
#pragma once
#include "engine/input.h"

namespace eng {

class SdlInput {
public:
    // Reads every pending event. Window pixels are mapped to view pixels by the ratio of
    // the two sizes.
    void poll(InputSample& sample, double window_w, double window_h, double view_w, double view_h);
    bool quit_requested() const { return quit_; }

private:
    bool quit_ = false;
};

}  // namespace eng
