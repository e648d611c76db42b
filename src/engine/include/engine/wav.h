// WAV files as ordinary sound editors save them: RIFF, PCM 16-bit, mono or stereo, any rate.
// Chunks it does not need (LIST, fact, cue…) are skipped.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/pcm.h"

namespace eng {

// On failure, error says what is wrong with the bytes.
std::optional<PcmSound> parse_wav(std::span<const std::uint8_t> file, std::string& error);

}  // namespace eng
