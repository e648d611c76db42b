// Mono 16-bit PCM WAV at the game's one sample rate.
#pragma once
#include <filesystem>
#include <vector>

namespace ag {

constexpr int sample_rate = 44100;

// Samples are -1..1; anything beyond is clipped.
void write_wav(const std::filesystem::path& path, const std::vector<float>& samples);

}  // namespace ag
