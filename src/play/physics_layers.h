// Which bodies collide. Hooks meet only blocks and walls; the hero meets blocks, walls and
// the moving blocks; nothing collides with the hero's own hooks.
#pragma once
#include <cstdint>

namespace layer {
inline constexpr std::uint16_t hero = 1 << 0;
inline constexpr std::uint16_t hook = 1 << 1;
inline constexpr std::uint16_t block = 1 << 2;  // walls, colour blocks, spike blocks
inline constexpr std::uint16_t temp_block = 1 << 3;
}  // namespace layer

// 32 pixels to the metre keeps the hero (56 px) and the blocks (64 px) in Box2D's sweet spot.
// Gravity is 50 m/s^2 (1600 px/s^2): the rules' "upward force of 50 x mass" on a flying hook,
// a moving block or the debug flight then exactly cancels it, as those rules intend.
inline constexpr double pixels_per_metre = 32;
inline constexpr double gravity_px = 1600;
inline constexpr double hover_acceleration = 50;  // m/s^2, the "50 x mass" of the rules
