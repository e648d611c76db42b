/*
 * Turns a RIFF WAVE file held in memory into 16-bit samples, mono or stereo, interleaved as
 * stored. One pass over the chunks collects the format and a view of the sample bytes, in
 * whichever order they come; the format is then checked, and only after that are samples copied
 * out. The little-endian and tag helpers do no bounds checks, so parse_wav has to establish the
 * length before it calls them.
 */
#include "engine/wav.h"

#include <algorithm>
#include <string_view>

namespace eng {
namespace {

constexpr std::size_t chunk_header_size = 8;
constexpr std::size_t fmt_min_size = 16;
constexpr int pcm_format = 1;
constexpr int bits_per_sample = 16;
constexpr std::size_t bytes_per_sample = bits_per_sample / 8;

using Bytes = std::span<const std::uint8_t>;

std::uint32_t le16(Bytes b, std::size_t at) { return b[at] | b[at + 1] << 8; }
// The bytes 44 AC 00 00 give 0xAC44, or 44100.
std::uint32_t le32(Bytes b, std::size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

bool has_tag(Bytes b, std::size_t at, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), b.begin() + at,
                      [](char c, std::uint8_t byte) { return static_cast<std::uint8_t>(c) == byte; });
}

struct Format {
    int tag = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
};

}  // namespace

std::optional<PcmSound> parse_wav(Bytes file, std::string& error) {
    error.clear();
    if (file.size() < 12 || !has_tag(file, 0, "RIFF") || !has_tag(file, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::optional<Bytes> data;
    // Stops as soon as both are found, so what follows them, however malformed, is not looked at.
    for (std::size_t at = 12; at + chunk_header_size <= file.size() && !(format && data);) {
        const std::size_t body = at + chunk_header_size;
        const std::size_t size = le32(file, at + 4);
        if (has_tag(file, at, "fmt ")) {
            // Sixteen bytes reach just past the last field read below, the two at body + 14.
            if (size < fmt_min_size || body + size > file.size()) {
                error = "truncated fmt chunk";
                return std::nullopt;
            }
            format = Format{static_cast<int>(le16(file, body)), static_cast<int>(le16(file, body + 2)),
                            static_cast<int>(le16(file, body + 14)), le32(file, body + 4)};
        } else if (has_tag(file, at, "data")) {
            // Streaming writers often leave the size unpatched; keep what the file holds.
            data = file.subspan(body, std::min(size, file.size() - body));
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26, not 25.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!format)
        error = "no fmt chunk";
    else if (format->tag != pcm_format)
        error = "not PCM (format " + std::to_string(format->tag) + ")";
    else if (format->bits != bits_per_sample)
        error = std::to_string(format->bits) + "-bit samples, need 16";
    else if (format->channels != 1 && format->channels != 2)
        error = std::to_string(format->channels) + " channels, need 1 or 2";
    else if (format->rate == 0 || format->rate > static_cast<std::uint32_t>(largest_sample_rate))
        error = "sample rate " + std::to_string(format->rate);
    else if (!data)
        error = "no data chunk";
    if (!error.empty()) return std::nullopt;

    const std::size_t frame_size = bytes_per_sample * format->channels;
    // Dividing first drops a partial last frame: 7 bytes of stereo hold one whole 4-byte frame, so
    // count is 2.
    const std::size_t count = data->size() / frame_size * format->channels;
    if (count == 0) {
        error = "no samples";
        return std::nullopt;
    }
    PcmSound sound{format->channels, static_cast<int>(format->rate), {}};
    sound.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        sound.samples[i] = static_cast<std::int16_t>(le16(*data, i * bytes_per_sample));
    return sound;
}

}  // namespace eng
