// Ogg Vorbis, the compressed form the shipped sounds take, decoded whole into memory.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/pcm.h"

namespace eng {

// On failure, error says what is wrong with the bytes. A stream that breaks off or is damaged
// part way fails whole rather than playing a fragment.
std::optional<PcmSound> decode_vorbis(std::span<const std::uint8_t> file, std::string& error);

}  // namespace eng
