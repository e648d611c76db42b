// The game's keys: the codes the engine carries for them, the names scripts and replays give
// them, and the desktop keys that press them.
//
//   if (in.key_pressed_now(Key::RIGHT)) ...
//   const auto k = key_from_name("BACK");   // Key::BACK
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/sdl_input.h"

namespace Key {
inline constexpr eng::KeyCode R{0}, L{1}, SPACE{2}, LEFT{3}, RIGHT{4}, UP{5}, DOWN{6}, BACK{7}, ESCAPE{8},
    P{9};
}  // namespace Key
inline constexpr int key_count = 10;
static_assert(key_count <= eng::max_keys);

std::string_view key_name(eng::KeyCode k);
std::optional<eng::KeyCode> key_from_name(std::string_view name);

// Backspace stands in for a phone's back button on a desktop; Esc is a key of its own, since
// on the menu it quits only when pressed twice.
std::vector<eng::KeyBinding> desktop_keys();
