/*
 * Translates keys to names and back through one table, whose order must match enum Key; name
 * lookup is case-sensitive and gives nullopt when nothing matches.
 */
#include "engine/input.h"

namespace eng {

namespace {
constexpr std::array<std::string_view, key_count> names = {"R",  "L",    "SPACE", "LEFT",
                                                            "RIGHT", "UP", "DOWN",  "BACK"};
}

std::string_view key_name(Key k) { return names[static_cast<int>(k)]; }

std::optional<Key> key_from_name(std::string_view name) {
    for (int i = 0; i < key_count; ++i)
        if (names[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace eng
