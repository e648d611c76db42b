// The key that makes a run posted twice count once: SHA-256 of its bytes, in hex. A strong hash,
// so that nobody can make another run that takes a player's run's place.
#pragma once
#include <string>
#include <string_view>

std::string run_hash(std::string_view bytes);
