/*
 * Translates between key codes, script names and SDL keys.
 */
#include "core/keys.h"

#include <SDL.h>

#include <array>

namespace {
// Indexed by key code, so the order must follow the Key constants: "BACK" sits at 7 because
// Key::BACK is 7.
constexpr std::array<std::string_view, key_count> names = {"R",  "L",    "SPACE", "LEFT",   "RIGHT",
                                                           "UP", "DOWN", "BACK",  "ESCAPE", "P"};
}

std::string_view key_name(eng::KeyCode k) { return names[static_cast<int>(k)]; }

std::optional<eng::KeyCode> key_from_name(std::string_view name) {
    // The match is exact, so "back" finds nothing.
    for (int i = 0; i < key_count; ++i)
        if (names[i] == name) return eng::KeyCode(i);
    return std::nullopt;
}

std::vector<eng::KeyBinding> desktop_keys() {
    // Backspace and AC_BACK both press BACK, giving 11 bindings for 10 keys.
    return {{SDLK_r, Key::R},          {SDLK_l, Key::L},
            {SDLK_SPACE, Key::SPACE},  {SDLK_LEFT, Key::LEFT},
            {SDLK_RIGHT, Key::RIGHT},  {SDLK_UP, Key::UP},
            {SDLK_DOWN, Key::DOWN},    {SDLK_BACKSPACE, Key::BACK},
            {SDLK_AC_BACK, Key::BACK}, {SDLK_ESCAPE, Key::ESCAPE},
            {SDLK_p, Key::P}};
}
