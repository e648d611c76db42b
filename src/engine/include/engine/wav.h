// Reads the WAV files the sound layer plays: RIFF, PCM 16-bit, mono or stereo, any rate.
// Chunks it does not need (LIST, fact, cue…) are skipped, so files saved by ordinary sound
// editors load as well as the generated ones.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct WavSound {
    int channels = 1;
    int sample_rate = 44100;
    std::vector<std::int16_t> samples;  // interleaved when stereo
};

// On failure, error says what is wrong with the file.
std::optional<WavSound> read_wav(const std::filesystem::path& file, std::string& error);

}  // namespace eng
