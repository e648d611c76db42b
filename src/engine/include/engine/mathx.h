// Angles in degrees counter-clockwise with y growing downward, as everywhere in the game.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng {

inline double dsin(double deg) { return std::sin(deg * std::numbers::pi / 180.0); }
inline double dcos(double deg) { return std::cos(deg * std::numbers::pi / 180.0); }

// Direction from (x1, y1) to (x2, y2) in [0, 360), counter-clockwise on screen.
inline double point_direction(double x1, double y1, double x2, double y2) {
    double d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / std::numbers::pi;
    return d < 0 ? d + 360.0 : d;
}
inline double point_distance(double x1, double y1, double x2, double y2) {
    // Game distances are far from overflow, so the plain root will do; hypot is much slower.
    const double dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}
inline double lengthdir_x(double len, double dir) { return len * dcos(dir); }
inline double lengthdir_y(double len, double dir) { return -len * dsin(dir); }

// For counts that pile up: they stop at the ends of int instead of wrapping round.
inline int add_saturating(int value, int step) {
    constexpr int highest = std::numeric_limits<int>::max(), lowest = std::numeric_limits<int>::min();
    if (step > 0 && value > highest - step) return highest;
    if (step < 0 && value < lowest - step) return lowest;
    return value + step;
}

inline double Approach(double value, double target, double step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

inline double smooth_approach(double value, double target, double factor) {
    const double d = target - value;
    return std::abs(d) < 0.0005 ? target : value + d * factor;
}

}  // namespace eng
