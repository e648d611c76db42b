// Two presses of the pointer soon after each other and near each other make a double tap, the
// secondary press: two taps of a finger, or two clicks of a mouse's left button. It is told
// from the frames' samples, timed in frames, so an input script or a replay double taps just
// as a hand on the screen does.
//
//   eng::DoubleTap double_tap;
//   double_tap.take(sample, frame);   // once a frame, before the game reads the sample
#pragma once
#include <optional>

#include "engine/input.h"

namespace eng {

class DoubleTap {
public:
    // Within 300 ms at 60 frames a second, and this close in view pixels.
    static constexpr long within_frames = 18;
    static constexpr double within_reach = 40;

    // Sets the sample's secondary press when its press is the second of a pair.
    void take(InputSample& s, long frame);

private:
    std::optional<long> last_press_frame_;
    double last_x_ = 0, last_y_ = 0;
};

}  // namespace eng
