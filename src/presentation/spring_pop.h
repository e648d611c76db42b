// The game's spring pop: a scale that overshoots and settles on 1 while its timer runs up to 1
// (the timer's step is each element's own).
#pragma once
#include "engine/mathx.h"

inline double spring_pop(double timer) {
    constexpr double period = 0.4, wobble = 10;
    return eng::jfx_spring(timer, period, wobble);
}
