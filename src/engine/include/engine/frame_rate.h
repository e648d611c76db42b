// The fixed step: the game's time advances a frame at a time, this many to a second, whatever
// the display's rate; the physics world steps once a frame.
#pragma once

namespace eng {

inline constexpr int frames_per_second = 60;

}  // namespace eng
