// One frame of player input. The platform layer (or a script, or a replay) fills it once a
// frame; the game reads only this, so a recorded run plays back exactly.
//
//   namespace Key { inline constexpr eng::KeyCode JUMP{0}, BACK{1}; }   // the game's own keys
//   if (runtime().input().key_pressed_now(Key::JUMP)) ...
//   void on_key_press(eng::KeyCode k) override { if (k == Key::BACK) ... }
#pragma once
#include <array>
#include <cstdint>

namespace eng {

// A key as the game numbers it, from 0 to max_keys - 1. The engine has no key set of its own:
// the game names its keys as constants of this type and tells the platform layer which
// physical keys they are.
enum class KeyCode : std::uint8_t {};
inline constexpr int max_keys = 32;

struct InputSample {
    bool held = false;                         // primary pointer down at the end of the frame
    bool pressed = false;                      // went down during the frame
    bool released = false;                     // went up during the frame (a quick tap sets both)
    bool secondary_pressed = false;            // right button or double tap
    bool interrupted = false;                  // the window lost focus or the app went to the background
    double x = 0, y = 0;                       // pointer in view pixels (0..view width, 0..view height)
    std::array<bool, max_keys> key_pressed{};  // by KeyCode
    std::array<bool, max_keys> key_held{};

    bool key_pressed_now(KeyCode k) const { return key_pressed[static_cast<int>(k)]; }
    bool key_down(KeyCode k) const { return key_held[static_cast<int>(k)]; }
    // Edges belong to one frame; what is held carries over.
    void next_frame() {
        pressed = released = secondary_pressed = interrupted = false;
        key_pressed.fill(false);
    }
};

}  // namespace eng
