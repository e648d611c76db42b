// The game's springs: a timer that runs up to 1, and the scale that overshoots and settles on
// 1 while it runs. An element pops by setting its timer to a small random value; the timer's
// step is each element's own.
//
//   if (scale_timer < 1) {
//       scale_timer = jfx_timer_one(scale_timer, 0.02);
//       scale_n = spring_pop(scale_timer);
//   }
#pragma once
#include <cmath>
#include <numbers>

#include "engine/mathx.h"

inline double jfx_timer_one(double timer, double step) {
    return timer < 1 ? eng::Approach(timer, 1, step) : timer;
}

inline double jfx_spring(double time, double period, double wobble) {
    return std::pow(2.0, -wobble * time) * std::sin((time - period / 4) * (2 * std::numbers::pi) / period) +
           1;
}

inline double spring_pop(double timer) {
    constexpr double period = 0.4, wobble = 10;
    return jfx_spring(timer, period, wobble);
}
