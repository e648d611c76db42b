// A sound decoded into memory, ready for the mixer: 16-bit samples, mono or stereo.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// Far above any real file's rate, and it keeps a rate an int.
constexpr int largest_sample_rate = 768000;

struct PcmSound {
    int channels = 1;
    int sample_rate = 44100;
    std::vector<std::int16_t> samples;  // interleaved when stereo
};

}  // namespace eng
