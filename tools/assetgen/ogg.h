// Mono Ogg Vorbis at the game's one sample rate: the sounds ship compressed, since the music
// alone would be megabytes as plain samples.
#pragma once
#include <filesystem>
#include <vector>

namespace ag {

constexpr int sample_rate = 44100;

// Samples are -1..1; anything beyond is clipped. The same samples always give the same bytes.
void write_vorbis(const std::filesystem::path& path, const std::vector<float>& samples);

}  // namespace ag
