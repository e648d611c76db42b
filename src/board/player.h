// Players: a random 128-bit id made on the device, sent as 32 lowercase or uppercase hex digits,
// and the name everyone else sees, derived from it, so that no text a player typed is ever shown.
#pragma once
#include <string>
#include <string_view>

inline constexpr std::size_t player_id_length = 32;

bool valid_player_id(std::string_view id);
// The id in one spelling (lowercase), so that "AB.." and "ab.." are one player.
std::string canonical_player_id(std::string_view id);
// "Brave Otter": an adjective and an animal, the same for the same id.
std::string player_name(std::string_view id);
