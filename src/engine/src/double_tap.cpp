#include "engine/double_tap.h"

#include <cmath>

namespace eng {

void DoubleTap::take(InputSample& s, long frame) {
    if (!s.pressed) return;
    if (last_press_frame_ && frame - *last_press_frame_ <= within_frames &&
        std::hypot(s.x - last_x_, s.y - last_y_) <= within_reach) {
        s.secondary_pressed = true;
        last_press_frame_.reset();  // a third press starts a new pair
        return;
    }
    last_press_frame_ = frame;
    last_x_ = s.x;
    last_y_ = s.y;
}

}  // namespace eng
