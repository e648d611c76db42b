/*
 * Writes a 44-byte header followed by the samples as 16-bit integers. Sizes are computed from the
 * sample count up front, so the file is written in one pass without seeking back.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace ag {

namespace {

// Low byte first, as WAV requires, whatever the host's own order: 44100 (0xAC44) is written as 44
// AC.
void put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

void write_wav(const std::filesystem::path& path, const std::vector<float>& samples) {
    constexpr std::uint16_t channels = 1, bits = 16, block = channels * bits / 8;
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * block);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // This size counts everything after itself: 4 bytes of WAVE, 24 of format chunk and 8 of data
    // header make 36.
    put32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, sample_rate);
    put32(out, sample_rate * block);
    put16(out, block);
    put16(out, bits);
    out.write("data", 4);
    put32(out, data_bytes);
    // Clamping comes before scaling, so 1.5 becomes 32767 instead of wrapping to a negative value.
    for (const float s : samples)
        put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace ag
