// A replay shared as a link: the page's address ends "#replay=" and the replay file's bytes in
// base64url (RFC 4648's URL-safe alphabet, padding optional). Some browsers and servers cut or
// refuse addresses past about 8 KB, so a link holds at most longest_replay_link characters:
// 6,000 bytes of replay, half an hour of play at the ~200 bytes a minute runs take.
//
//   std::string error;
//   if (auto replay = replay_from_link(location_hash, error)) watch(*replay);
//   else if (!error.empty()) tell(error);      // "" when the address names no replay
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shell/replay_file.h"

inline constexpr std::string_view replay_link_key = "#replay=";
inline constexpr std::size_t longest_replay_link = 8000;

// The replay an address's fragment (with its "#") shares, read and checked as a kept file is
// and playable by this version of the game; otherwise none, with error saying why ("" when
// the fragment shares no replay at all).
std::optional<Replay> replay_from_link(std::string_view fragment, std::string& error);
