// One frame of player input. The platform layer (or a script, or a replay) fills it once a
// frame; the game reads only this, so a recorded run plays back exactly.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace eng {

enum class Key { R, L, SPACE, LEFT, RIGHT, UP, DOWN, BACK, count };
inline constexpr int key_count = static_cast<int>(Key::count);

std::string_view key_name(Key k);
std::optional<Key> key_from_name(std::string_view name);

struct InputSample {
    bool held = false;      // primary pointer down at the end of the frame
    bool pressed = false;   // went down during the frame
    bool released = false;  // went up during the frame (a quick tap sets both)
    bool secondary_pressed = false;  // right button or double tap
    double x = 0, y = 0;    // pointer in view pixels (0..view width, 0..view height)
    std::array<bool, key_count> key_pressed{};
    std::array<bool, key_count> key_held{};

    bool key_pressed_now(Key k) const { return key_pressed[static_cast<int>(k)]; }
    bool key_down(Key k) const { return key_held[static_cast<int>(k)]; }
    // Edges belong to one frame; what is held carries over.
    void next_frame() {
        pressed = released = secondary_pressed = false;
        key_pressed.fill(false);
    }
};

}  // namespace eng
