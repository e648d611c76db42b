// Small value types shared by every engine header: colours, points, ids.
#pragma once
#include <cstdint>

namespace eng {

struct Colour {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour c_white{255, 255, 255};
inline constexpr Colour c_black{0, 0, 0};

struct Vec2 {
    double x = 0, y = 0;
};

// Instance ids are never reused within a process, so a stale id simply reads as "gone".
using Id = std::uint64_t;
inline constexpr Id no_id = 0;

}  // namespace eng
